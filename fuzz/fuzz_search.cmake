karteko_add_fuzzer(fuzz_search fuzz_search.cpp)
