# The encrypted data file's tests take AES-256-GCM from OpenSSL's libcrypto.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_sources(native_store_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests/host_support/openssl_aes_gcm.cpp)
target_link_libraries(native_store_tests PRIVATE OpenSSL::Crypto)
