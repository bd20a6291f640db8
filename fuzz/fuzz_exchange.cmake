karteko_add_fuzzer(fuzz_vcard fuzz_vcard.cpp)
karteko_add_fuzzer(fuzz_csv fuzz_csv.cpp)
