zpk_add_fuzzer(fuzz_encodingprober LIBS ZPanelKit6::Codecs)
