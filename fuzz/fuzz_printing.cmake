karteko_add_fuzzer(fuzz_layout fuzz_layout.cpp)
karteko_add_fuzzer(fuzz_labels fuzz_labels.cpp)
