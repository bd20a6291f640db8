karteko_add_fuzzer(fuzz_paste fuzz_paste.cpp)
