// Loading and unloading the built module at run time, in a process that does
// not link it: the static initialisers at load, the exit functions at unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "Object.h"
#include "PLMENavCCPApproval.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

#ifdef _WIN32
using Library = HMODULE;
Library Load()
{
    return LoadLibraryA(ZOR_MODULE_PATH);
}
void Unload(Library library)
{
    FreeLibrary(library);
}
void* Find(Library library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(library, name));
}
#else
using Library = void*;
Library Load()
{
    return dlopen(ZOR_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
}
void Unload(Library library)
{
    dlclose(library);
}
void* Find(Library library, const char* name)
{
    return dlsym(library, name);
}
#endif

const char* const SourceChannel = "ZORTrace(PLMDragAndDrop, PLMDragAndDrop, 0, STDERR, 1024)";
const char* const TargetChannel = "ZORTrace(PLMDragAndDrop, , 0, STDERR, 1024)";
const char* const SourceChannelGone = "~ZORTrace(PLMDragAndDrop, PLMDragAndDrop)";
const char* const TargetChannelGone = "~ZORTrace(PLMDragAndDrop, )";

class LoadTest : public HostTest {};

const char* const CreationFunction = "CreateBOAPLMIEditorCCPDragInteractionPLMENavCCPApproval";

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
    hostsim::control::ClearJournal();
    Library library = Load();
    ASSERT_NE(library, nullptr) << ZOR_MODULE_PATH;
    void* creation = Find(library, CreationFunction);
    ASSERT_NE(creation, nullptr);
    std::vector<std::string> atLoad = hostsim::control::Journal();
    hostsim::control::ClearJournal();
    Unload(library);

    // The approval's registration comes third: its meta-class, then its entry.
    EXPECT_EQ(atLoad,
              (std::vector<std::string>{
                  SourceChannel, TargetChannel, "PLMIEditorCCPDragInteraction::MetaObject()",
                  hostsim::control::Call("fct_RetrieveMetaObject", "PLMENavCCPApproval", 2,
                                         "PLMIEditorCCPDragInteraction", "PLMNavCCPApproval",
                                         "ZORImmHLXFrame", sizeof(PLMENavCCPApproval)),
                  "PLMIEditorCCPDragInteraction::MetaObject()",
                  hostsim::control::Call("ZORFillDictionary", "PLMENavCCPApproval",
                                         "PLMIEditorCCPDragInteraction", creation,
                                         static_cast<void*>(nullptr), 1)}));
    // Only the channels go at unload, the target's first.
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

typedef IUnknown* (*Creation)(ZORBaseUnknown*, ZORBaseUnknown*);

TEST_F(LoadTest, CreationFunctionIsFoundByItsPlainNameAndPassesItsArgumentsOn)
{
    Library library = Load();
    ASSERT_NE(library, nullptr) << ZOR_MODULE_PATH;
    Creation create = reinterpret_cast<Creation>(Find(library, CreationFunction));
    ASSERT_NE(create, nullptr);
    hostsim::Object* first = new hostsim::Object("first");
    hostsim::Object* second = new hostsim::Object("second");
    hostsim::control::ClearJournal();
    IUnknown* made = create(first, second);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(hostsim::control::Journal().front(),
              hostsim::control::Call("ToCreateBOA", static_cast<void*>(first),
                                     static_cast<void*>(second), "PLMENavCCPApproval",
                                     "IID_PLMIEditorCCPDragInteraction"));
    // Already retrieved at load.
    EXPECT_EQ(hostsim::control::CountCalls("fct_RetrieveMetaObject"), 0);
    // What ToCreateBOA gives: the extension, serving `first`.
    ZORBaseUnknown* extension = static_cast<ZORBaseUnknown*>(made);
    EXPECT_STREQ(extension->IsA(), "PLMENavCCPApproval");
    EXPECT_EQ(extension->GetImpl(), first);
    EXPECT_EQ(hostsim::control::CountCalls("fct_RetrieveMetaObject"), 0);
    made->Release();
    first->Release();
    second->Release();
    Unload(library);
}

} // namespace
