zpk_add_fuzzer(fuzz_desktopfile LIBS ZPanelKit6::Config)
