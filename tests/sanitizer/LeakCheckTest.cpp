// The leak checker must survive what the GL libraries do to it in every test process.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr std::uintptr_t kChunk = 48;  // heap class of a 24-byte block with its header
constexpr std::uintptr_t kPage = 4096;
#endif

// A dynamic TLS block that starts 16 bytes into a page once made the checker read the heap's
// header as the block's extent and crash while scanning it.
TEST(LeakCheckTest, ScansADynamicTlsBlockThatStartsSixteenBytesIntoAPage) {
#if !defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "only the sanitizer build checks leaks";
#else
    void* library = dlopen(TLS_BLOCK_LIBRARY, RTLD_NOW);
    ASSERT_NE(library, nullptr) << dlerror();
    auto address = reinterpret_cast<char* (*)()>(dlsym(library, "tls_block_address"));
    ASSERT_NE(address, nullptr);

    // Walk the heap class until its next block starts 16 bytes into a page, then let the C
    // library allocate this thread's block for the library there.
    std::vector<void*> kept;
    kept.reserve(1 << 14);  // the list itself must not take blocks of that class
    while (kept.size() < kept.capacity()) {
        kept.push_back(std::malloc(24));
        if ((reinterpret_cast<std::uintptr_t>(kept.back()) + kChunk) % kPage == 16) break;
    }
    const auto block = reinterpret_cast<std::uintptr_t>(address());
    EXPECT_EQ(block % kPage, 16u) << "the block was not placed where the fault shows";

    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
    for (void* p : kept) std::free(p);
    dlclose(library);
#endif
}

}  // namespace
