// The child process of the hostile accounts file test: loads the local mail client's accounts
// from the path it is given and prints how many it found. Its address space is limited, so a
// reader that tries to take in an endless file fails at once instead of eating the machine's
// memory; the parent gives up on one that blocks.
//
// Usage: accounts_load_child <accounts file>

#include "platform/LocalMailAccounts.h"

#include <QCoreApplication>

#include <cstdio>
#include <sys/resource.h>

using namespace kestrelay;

#if defined(__SANITIZE_ADDRESS__)
#define KESTRELAY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRELAY_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef KESTRELAY_ADDRESS_SANITIZER
// AddressSanitizer reserves terabytes of address space for its shadow memory, so a limit on the
// address space stops it before main(). Its own limits stand in: an allocation past 2 GiB fails,
// and so does the process past 2 GiB of memory in use.
extern "C" const char *__asan_default_options()
{
    return "max_allocation_size_mb=2048:hard_rss_limit_mb=2048";
}
#endif

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: accounts_load_child <accounts file>\n");
        return 2;
    }
#ifndef KESTRELAY_ADDRESS_SANITIZER
    const rlim_t addressSpace = rlim_t(2) * 1024 * 1024 * 1024;
    const rlimit limit{addressSpace, addressSpace};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        std::perror("setrlimit");
        return 2;
    }
#endif
    std::printf("%lld\n", static_cast<long long>(loadLocalMailAccounts(QString::fromLocal8Bit(argv[1])).size()));
    return 0;
}
