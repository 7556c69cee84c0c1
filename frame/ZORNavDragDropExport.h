// Export macro of the navigation drag-and-drop module. ZOR_NAVDD_BUILD is
// defined only while the module itself is compiled.
#pragma once

#if defined(_WIN32)
#if defined(ZOR_NAVDD_BUILD)
#define ZOR_NAVDD_API __declspec(dllexport)
#else
#define ZOR_NAVDD_API __declspec(dllimport)
#endif
#else
#define ZOR_NAVDD_API __attribute__((visibility("default")))
#endif
