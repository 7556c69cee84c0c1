/// @file
/// Export macro of the host runtime library. ZOR_HOST_BUILD is defined only
/// while the host library itself is compiled.
#pragma once

/// Exports what it marks from the host's library; imports it for the host's
/// users (on Windows, from its DLL through its import library).
#if defined(_WIN32)
#if defined(ZOR_HOST_BUILD)
#define ZOR_HOST_API __declspec(dllexport)
#else
#define ZOR_HOST_API __declspec(dllimport)
#endif
#else
#define ZOR_HOST_API __attribute__((visibility("default")))
#endif
