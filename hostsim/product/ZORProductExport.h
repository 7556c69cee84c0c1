/// @file
/// Export macro of the stand-in's product application library. ZOR_PRODUCT_BUILD is
/// defined only while that library itself is compiled.
#pragma once

#if defined(_WIN32)
#if defined(ZOR_PRODUCT_BUILD)
#define ZOR_PRODUCT_API __declspec(dllexport)
#else
#define ZOR_PRODUCT_API __declspec(dllimport)
#endif
#else
#define ZOR_PRODUCT_API __attribute__((visibility("default")))
#endif

/// Does nothing: every user of the stand-in links against it
/// (hostsim/CMakeLists.txt), so that Windows loads the product application,
/// whose document-level approval is served from the moment it loads, in a
/// process that calls nothing else of it.
extern "C" ZOR_PRODUCT_API void ZORHostSimProductLoad();
