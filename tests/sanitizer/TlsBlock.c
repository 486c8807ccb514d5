/* A library with a thread-local block small enough to come from the 48-byte heap class. */
__thread char tls_block[24];

char* tls_block_address(void) {
    return tls_block;
}
