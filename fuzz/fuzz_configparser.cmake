zpk_add_fuzzer(fuzz_configparser LIBS ZPanelKit6::Config)
target_include_directories(fuzz_configparser PRIVATE "${CMAKE_CURRENT_SOURCE_DIR}/../libs/config")
