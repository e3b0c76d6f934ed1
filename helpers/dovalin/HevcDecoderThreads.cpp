#include "HevcDecoderThreads.h"

#include "DecoderLibraries.h"

#include <QLoggingCategory>

#include <atomic>

#include <dlfcn.h>

namespace {

Q_LOGGING_CATEGORY(hevcLog, "vorenda.dovalin.hevc", QtWarningMsg)

std::atomic<int> wanted{0};

// The decoder's start function as the HEVC library defines it (its context is opaque here).
using StartWorkers = int (*)(void* context, int threads);

// The decoder library's own function, found beside the HEIF library that links it; null
// when that is not loaded, or has no such function.
StartWorkers ownStart()
{
    void* heif = ::dlopen(HEIF_LIBRARY, RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!heif)
        return nullptr;
    // Looked up by the library's handle, the name is found in what it links, never here.
    auto* start = reinterpret_cast<StartWorkers>(::dlsym(heif, "de265_start_worker_threads"));
    ::dlclose(heif);
    return start;
}

} // namespace

namespace HevcDecoderThreads {

void set(int threads)
{
    wanted = threads;
}

int threads()
{
    return wanted;
}

} // namespace HevcDecoderThreads

// Takes the HEIF library's call in the decoding child, where the program exports it.
extern "C" __attribute__((visibility("default"))) int de265_start_worker_threads(void* context, int threads)
{
    static const StartWorkers start = ownStart();
    if (!start || start == &de265_start_worker_threads)
        return 1; // the library's "no such file" error: the decoder then says why it cannot decode
    const int given = HevcDecoderThreads::threads();
    const int count = given > 0 ? given : threads;
    qCDebug(hevcLog, "the HEVC decoder starts %d worker threads", count);
    return start(context, count);
}
