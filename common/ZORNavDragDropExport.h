/// @file
/// Export macro of the navigation drag-and-drop module. ZOR_NAVDD_BUILD is
/// defined only while the module itself is compiled.
#pragma once

/// Exports what it marks from the module's library; imports it for the
/// library's users (on Windows, from its DLL through its import library).
#if defined(_WIN32)
#if defined(ZOR_NAVDD_BUILD)
#define ZOR_NAVDD_API __declspec(dllexport)
#else
#define ZOR_NAVDD_API __declspec(dllimport)
#endif
#else
#define ZOR_NAVDD_API __attribute__((visibility("default")))
#endif
