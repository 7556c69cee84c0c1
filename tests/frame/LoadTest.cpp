// Loading and unloading the built module at run time, in a process that does
// not link it: the static initialisers at load, the exit functions at unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#ifdef _WIN32
using Library = HMODULE;
Library Load() { return LoadLibraryA(ZOR_MODULE_PATH); }
void Unload(Library library) { FreeLibrary(library); }
[[maybe_unused]] void* Find(Library library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
using Library = void*;
Library Load() { return dlopen(ZOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL); }
void Unload(Library library) { dlclose(library); }
[[maybe_unused]] void* Find(Library library, const char* name) { return dlsym(library, name); }
#endif

const char* const SourceChannel = "ZORTrace(PLMDragAndDrop, PLMDragAndDrop, 0, STDERR, 1024)";
const char* const TargetChannel = "ZORTrace(PLMDragAndDrop, , 0, STDERR, 1024)";
const char* const SourceChannelGone = "~ZORTrace(PLMDragAndDrop, PLMDragAndDrop)";
const char* const TargetChannelGone = "~ZORTrace(PLMDragAndDrop, )";

class LoadTest : public HostTest {};

// The entries the module's initialisers made at load.
std::vector<std::string> LoadJournal()
{
    hostsim::control::ClearJournal();
    Library library = Load();
    EXPECT_NE(library, nullptr) << ZOR_MODULE_PATH;
    std::vector<std::string> atLoad = hostsim::control::Journal();
    hostsim::control::ClearJournal();
    Unload(library);
    return atLoad;
}

TEST_F(LoadTest, ChannelsAreConstructedInOrderAtLoadAndDestroyedInReverseAtUnload)
{
    std::vector<std::string> atLoad = LoadJournal();
    ASSERT_GE(atLoad.size(), 2u);
    EXPECT_EQ(atLoad[0], SourceChannel);
    EXPECT_EQ(atLoad[1], TargetChannel);
    EXPECT_EQ(hostsim::control::Journal(),
              (std::vector<std::string>{TargetChannelGone, SourceChannelGone}));
}

TEST_F(LoadTest, SecondLoadRunsTheInitialisersAgain)
{
    std::vector<std::string> first = LoadJournal();
    std::vector<std::string> second = LoadJournal();
    ASSERT_GE(second.size(), 2u);
    EXPECT_EQ(second[0], SourceChannel);
    EXPECT_EQ(second[1], TargetChannel);
    EXPECT_EQ(hostsim::control::CountCalls("~ZORTrace"), 2);
}

} // namespace
