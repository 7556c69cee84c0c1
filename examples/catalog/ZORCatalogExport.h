// Export macro of the catalog module. ZOR_CATALOG_BUILD is defined only while
// the module itself is compiled.
#pragma once

#if defined(_WIN32)
#if defined(ZOR_CATALOG_BUILD)
#define ZOR_CATALOG_API __declspec(dllexport)
#else
#define ZOR_CATALOG_API __declspec(dllimport)
#endif
#else
#define ZOR_CATALOG_API __attribute__((visibility("default")))
#endif
