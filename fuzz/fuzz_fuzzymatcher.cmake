zpk_add_fuzzer(fuzz_fuzzymatcher LIBS ZPanelKit6::CoreAddons)
