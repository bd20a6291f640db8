karteko_add_fuzzer(fuzz_layout fuzz_layout.cpp)
