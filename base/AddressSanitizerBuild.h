#pragma once

// VORENDA_ADDRESS_SANITIZER is 1 in a build with AddressSanitizer, else 0. g++ says so by
// defining __SANITIZE_ADDRESS__; clang (the fuzz build's compiler) does not, and tells
// it only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VORENDA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORENDA_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VORENDA_ADDRESS_SANITIZER
#define VORENDA_ADDRESS_SANITIZER 0
#endif
