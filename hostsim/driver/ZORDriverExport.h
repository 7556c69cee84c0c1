/// @file
/// Export macro of the stand-in's frame driver library. ZOR_DRIVER_BUILD is
/// defined only while that library itself is compiled.
#pragma once

#if defined(_WIN32)
#if defined(ZOR_DRIVER_BUILD)
#define ZOR_DRIVER_API __declspec(dllexport)
#else
#define ZOR_DRIVER_API __declspec(dllimport)
#endif
#else
#define ZOR_DRIVER_API __attribute__((visibility("default")))
#endif
