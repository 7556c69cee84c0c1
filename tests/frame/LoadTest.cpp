// Loading and unloading the built module at run time, in a process that does
// not link it: the static initialisers at load, the exit functions at unload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostTest.h"
#include "Object.h"
#include "PLMCCPDragServices.h"
#include "PLMENavCCPApproval.h"
#include "World.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"
#include "control/DocumentApproval.h"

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

// What the initialisers write at load, in their order: the two channels, then
// the approval's registration, its meta-class first, then its entry.
std::vector<std::string> InitialisersAtLoad(void* creation)
{
    return {SourceChannel,
            TargetChannel,
            "PLMIEditorCCPDragInteraction::MetaObject()",
            hostsim::control::Call("fct_RetrieveMetaObject", "PLMENavCCPApproval", 2,
                                   "PLMIEditorCCPDragInteraction", "PLMNavCCPApproval",
                                   "ZORImmHLXFrame", sizeof(PLMENavCCPApproval)),
            "PLMIEditorCCPDragInteraction::MetaObject()",
            hostsim::control::Call("ZORFillDictionary", "PLMENavCCPApproval",
                                   "PLMIEditorCCPDragInteraction", creation,
                                   static_cast<void*>(nullptr), 1)};
}

// Only the channels go at unload, the target's first.
const std::vector<std::string> ExitFunctionsAtUnload = {TargetChannelGone, SourceChannelGone};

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

    EXPECT_EQ(atLoad, InitialisersAtLoad(creation));
    EXPECT_EQ(hostsim::control::Journal(), ExitFunctionsAtUnload);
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

// A frame class made as the host's frame or another module makes it: storage
// from the component allocator, then the exported constructor, found by its
// decorated name (the Itanium ABI's, which GCC and MinGW share) and called
// with the object's address as its first argument. Used through the frame's
// base, whose virtual operations reach the module's; `delete` on the base
// runs the module's virtual destructor and gives the storage back.
template <class Base>
Base* Construct(Library library, const char* constructorName, std::size_t size,
                ZORFrmEditor* editor)
{
    typedef void (*Constructor)(void*, ZORFrmEditor*);
    Constructor construct = reinterpret_cast<Constructor>(Find(library, constructorName));
    void* storage = construct ? ZORBaseUnknown::operator new(size) : nullptr;
    if (!storage)
        return nullptr;
    construct(storage, editor);
    return static_cast<Base*>(static_cast<ZORBaseUnknown*>(storage));
}

const char* const SourceConstructor = "_ZN19ZORPLMNavDropSourceC1EP12ZORFrmEditor";
const char* const TargetConstructor = "_ZN19ZORPLMNavDropTargetC1EP12ZORFrmEditor";

// One copy drag of `nodes` components with the module's own classes: the plain
// source drags copies, the target's approval is the module's extension, which
// pastes through the host's document-level approval.
void CopyDrag(Library library, int nodes)
{
    hostsim::control::DocumentApproval() = hostsim::control::DocumentApprovalScript();
    World world;
    hostsim::PathElement* target = world.Node("target");
    for (int i = 0; i < nodes; ++i)
        world.Select(world.Node("dragged " + std::to_string(i)));
    ZORFrmDropSource* source = Construct<ZORFrmDropSource>(
        library, SourceConstructor, sizeof(ZORPLMNavDropSource), &world.source);
    ZORFrmDropTarget* dropTarget = Construct<ZORFrmDropTarget>(
        library, TargetConstructor, sizeof(ZORPLMNavDropTarget), &world.target);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(dropTarget, nullptr);

    source->StartDrag();
    EXPECT_EQ(source->IsDragged(), 1);
    unsigned long allowed = hostsim::control::LastUIDragEffects().value_or(0);
    EXPECT_EQ(allowed, static_cast<unsigned long>(DROPEFFECT_COPY));
    POINTL point = {3, 3};
    unsigned long effect = 0;
    dropTarget->DragEnter(&world.dialog, 0, point, allowed, effect);
    effect = 0;
    dropTarget->DragOverRep(&world.dialog, 0, target, allowed, effect);
    EXPECT_EQ(effect, static_cast<unsigned long>(DROPEFFECT_COPY));
    effect = 0;
    dropTarget->DropOverRep(&world.dialog, 0, target, allowed, effect);
    EXPECT_EQ(effect, static_cast<unsigned long>(DROPEFFECT_COPY));
    source->EndDrop(effect);
    EXPECT_EQ(source->IsDragged(), 0);
    EXPECT_TRUE(hostsim::control::ClipboardComponents().empty());
    // Asked over the target, at the drop, then made to paste: every time with all the components.
    EXPECT_EQ(hostsim::control::DocumentApproval().componentCounts, std::vector<int>(3, nodes));
    EXPECT_EQ(hostsim::control::DocumentApproval().pastes, 1);

    delete dropTarget;
    delete source;
}

TEST_F(LoadTest, LoadUseUnloadAndAgainLeavesNothingAlive)
{
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        hostsim::control::Reset();
        Library library = Load();
        ASSERT_NE(library, nullptr) << ZOR_MODULE_PATH;
        EXPECT_EQ(hostsim::control::Journal(), InitialisersAtLoad(Find(library, CreationFunction)));

        CopyDrag(library, 1);
        CopyDrag(library, 3);
        // Every component the drags made, the module's extensions and their
        // delegates included, is gone before the code behind them goes.
        ExpectReferenceBalance(baseline_, mark_);
        EXPECT_EQ(hostsim::control::LiveCount("PLMENavCCPApproval"), 0);

        hostsim::control::ClearJournal();
        Unload(library);
        EXPECT_EQ(hostsim::control::Journal(), ExitFunctionsAtUnload);
    }
}

} // namespace
