// The stand-in's object runtime: reference counting, handles, meta-classes,
// late types and their extensions, lists, traces and the live-object registry.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "Component.h"
#include "HostTest.h"
#include "Object.h"
#include "Occurrence.h"
#include "PLMIEditorCCPDragInteraction.h"
#include "ToCreateBOA.h"
#include "ZORBaseUnknown_var.h"
#include "ZORFillDictionary.h"
#include "ZORListValZORBaseUnknown_var.h"
#include "ZORMetaClass.h"
#include "ZORObject.h"
#include "ZORRawCollPV.h"
#include "ZORTrace.h"
#include "control/DocumentApproval.h"

using namespace hostsim;

namespace {

// Drives the host's object model through small gtest cases that make objects, pass them through
// handles, lists and traces, and read the effect back through the control functions. Those
// functions work on state shared by the cases, such as the live count, the journal and injected
// faults, and baseline_ is the live count a case starts from. A case therefore gives back its
// references, and one that turns journaling off or redirects the trace switches it back before it
// ends. Most checks are sums of references: the creator's own one plus one for each holder.
class RuntimeTest : public HostTest {};

TEST_F(RuntimeTest, LastReleaseDestroysAndCountsAreTheObjectsOwn)
{
    Component* component = new Component("c");
    EXPECT_EQ(control::LiveCount(), baseline_ + 1);
    EXPECT_EQ(control::LiveCount("hostsim::Component"), 1);
    EXPECT_EQ(control::RefCount(component), 1u);
    // Both calls return the count after the change: the creator's 1 becomes 2 here, then the two
    // Releases give 1 and 0.
    EXPECT_EQ(component->AddRef(), 2u);
    EXPECT_EQ(component->Release(), 1u);
    EXPECT_TRUE(control::IsAlive(component));
    EXPECT_EQ(component->Release(), 0u);
    // The object is gone by now, so the pointer serves only as something to look up.
    EXPECT_FALSE(control::IsAlive(component));
}

TEST_F(RuntimeTest, RegistryCatchesALeakAndATwiceReleasedObject)
{
    Component* leaked = new Component("leaked");
    EXPECT_EQ(control::LiveCount(), baseline_ + 1);
    leaked->Release();

    Component* twice = new Component("twice");
    twice->Release();
    // A Release on a dead object answers 0 rather than wrapping below zero, and leaves exactly one
    // reference error behind.
    EXPECT_EQ(twice->Release(), 0u);
    ASSERT_EQ(control::ReferenceErrors().size(), 1u);
    control::Reset(); // the test made that error on purpose
}

TEST_F(RuntimeTest, QuarantineCatchesALateReleaseAndStaysBounded)
{
    Component* late = new Component("late");
    late->Release();
    // Nearly a full quarantine of others comes and goes before the late Release.
    std::size_t capacity = control::QuarantineCapacity();
    // Runs capacity - 1 times, so with the late object the quarantine is just full and late has
    // not been pushed out. With a capacity of 4, three others join it. Writing i + 1 on the left
    // also avoids the unsigned wrap of capacity - 1 at zero.
    for (std::size_t i = 0; i + 1 < capacity; ++i)
        (new Component("other"))->Release();
    EXPECT_EQ(late->Release(), 0u);
    ASSERT_EQ(control::ReferenceErrors().size(), 1u);

    // The quarantine is already full here, so a thousand more objects must push out older ones
    // instead of making it grow.
    for (int i = 0; i < 1000; ++i)
        (new Component("more"))->Release();
    EXPECT_EQ(control::QuarantinedCount(), capacity);
    control::Reset(); // the test made that error on purpose
    EXPECT_EQ(control::QuarantinedCount(), 0u);
}

TEST_F(RuntimeTest, HandlesHoldTheirOwnReference)
{
    Component* component = new Component("c");
    {
        // The count climbs by one per handle filled from here: 1 for the creator, 2 with first, 3
        // with copy, 4 once assigned is set. A default-constructed handle holds nothing and adds
        // none.
        ZORBaseUnknown_var first(component);
        EXPECT_EQ(control::RefCount(component), 2u);
        ZORBaseUnknown_var copy(first);
        EXPECT_EQ(control::RefCount(component), 3u);
        ZORBaseUnknown_var assigned;
        EXPECT_TRUE(!assigned);
        assigned = copy;
        EXPECT_EQ(control::RefCount(component), 4u);
        ZORBaseUnknown_var& same = assigned;
        assigned = same; // self-assignment keeps the reference
        EXPECT_EQ(control::RefCount(component), 4u);
        // Assigning null empties the handle and gives its reference back, so 4 drops to 3.
        assigned = static_cast<ZORBaseUnknown*>(nullptr);
        EXPECT_TRUE(!assigned);
        EXPECT_EQ(control::RefCount(component), 3u);
        EXPECT_FALSE(!first);
        EXPECT_EQ(static_cast<ZORBaseUnknown*>(first), component);
        // A move hands the reference over without counting: copy ends up empty, moved holds what
        // it held, and the total stays 3.
        ZORBaseUnknown_var moved(std::move(copy));
        EXPECT_TRUE(!copy); // NOLINT(bugprone-use-after-move): moved from, it holds nothing
        EXPECT_EQ(control::RefCount(component), 3u);
    }
    // At the end of the block only first and moved still held the object, so 3 falls to the
    // creator's 1.
    EXPECT_EQ(control::RefCount(component), 1u);
    component->Release();
}

TEST_F(RuntimeTest, TypedHandleQueriesOnPointerAssignment)
{
    Component* component = new Component("c");
    // The occurrence takes its own reference on the component, which stands at 2 from here on.
    Occurrence* occurrence = new Occurrence("o", component);
    ZORIPLMNavOccurrence_var handle = occurrence;
    EXPECT_EQ(static_cast<ZORIPLMNavOccurrence*>(handle), occurrence);
    EXPECT_EQ(control::RefCount(occurrence), 2u);

    // The assignment queries the component for the handle's interface. The query fails, and the
    // handle ends up empty rather than keeping its old object: the occurrence goes from 2 to 1,
    // while the component gains nothing.
    handle = component; // no occurrence: the handle gives back what it held
    EXPECT_TRUE(!handle);
    EXPECT_EQ(control::RefCount(occurrence), 1u);
    EXPECT_EQ(control::RefCount(component), 2u); // the occurrence's own
    // Calling through an empty handle throws instead of following a null pointer.
    EXPECT_THROW(handle->GetRelatedObject(nullptr), std::logic_error);

    // With the query refused, even an object of the right class leaves the handle empty, which
    // shows that assignment goes by the query's answer and not by the static type.
    control::RefuseQuery(occurrence, IID_ZORIPLMNavOccurrence);
    handle = occurrence;
    EXPECT_TRUE(!handle);
    occurrence->Release();
    component->Release();
}

TEST_F(RuntimeTest, MetaClassesAnswerForTheirDescendants)
{
    ZORMetaClass* component = Component::MetaObject();
    EXPECT_TRUE(component->IsAKindOf(ZORIPLMComponent::MetaObject()));
    EXPECT_TRUE(component->IsAKindOf(ZORBaseUnknown::MetaObject()));
    // Descent can be asked by meta-class or by name, and both forms must agree.
    EXPECT_TRUE(component->IsAKindOf("ZORIPLMComponent"));
    EXPECT_FALSE(component->IsAKindOf(ZORIPLMNavOccurrence::MetaObject()));
    EXPECT_FALSE(component->IsAKindOf("hostsim::Occurrence"));
    EXPECT_TRUE(ZORIPLMComponent::MetaObject()->GetId() == IID_ZORIPLMComponent);

    ZORMetaClass* made = fct_RetrieveMetaObject("RuntimeTestClass", Implementation, component,
                                                "ZORNull", "Tests", 8);
    // The same arguments yield the same meta-class, so meta-classes can be compared by pointer and
    // a MetaObject function may ask anew on each call.
    EXPECT_EQ(fct_RetrieveMetaObject("RuntimeTestClass", Implementation, component, "ZORNull",
                                     "Tests", 8),
              made);
    EXPECT_STREQ(made->GetName(), "RuntimeTestClass");
    EXPECT_EQ(made->GetParent(), component);
    // Both calls are journaled, including the one that only found the existing class.
    // Implementation is written as 1 and the parent by its name.
    EXPECT_EQ(control::CountCalls("fct_RetrieveMetaObject(RuntimeTestClass, 1, hostsim::Component, "
                                  "ZORNull, Tests, 8)"),
              2);
}

// An extension serving PLMIEditorCCPDragInteraction for the late type "RuntimeTestLate".
class TestInteraction : public PLMIEditorCCPDragInteraction {
public:
    HRESULT GetApprovedDragEffects(ZORListPtrZORIPLMNavOccurrence&, unsigned long& e) override
    {
        // The caller starts with 1, so reading 7 proves that the call arrived here.
        e = 7;
        return S_OK;
    }
    HRESULT DoCut(ZORListPtrZORIPLMNavOccurrence&) override { return S_OK; }
    HRESULT GetApprovedDropEffects(ZORIPLMNavOccurrence_var&, ZORListPtrZORIPLMComponent&,
                                   unsigned long&, unsigned long&) override
    {
        return S_OK;
    }
    HRESULT DoPaste(ZORIPLMNavOccurrence_var&, ZORListPtrZORIPLMComponent&, unsigned long&,
                    unsigned long&) override
    {
        return S_OK;
    }
    // Being virtual, this gives a caller that holds only a base pointer the extension's own
    // meta-class.
    ZORMetaClass* GetMetaObject() const override { return MetaObject(); }
    static ZORMetaClass* MetaObject()
    {
        return fct_RetrieveMetaObject("TestInteraction", Extension,
                                      PLMIEditorCCPDragInteraction::MetaObject(), "RuntimeTestLate",
                                      "Tests", sizeof(TestInteraction));
    }
    static ZORBaseUnknown* Create() { return new TestInteraction; }
};

// The dictionary entry points here. A query on an object of the late type ends up in this
// function, which passes the object on together with the means to build its extension.
IUnknown* CreateTestInteraction(ZORBaseUnknown* object, ZORBaseUnknown* second)
{
    return ToCreateBOA(object, second, TestInteraction::MetaObject(),
                       IID_PLMIEditorCCPDragInteraction, &TestInteraction::Create);
}

TEST_F(RuntimeTest, LateTypedObjectIsAnsweredByItsRegisteredExtension)
{
    // The entry has to exist before the first query. The cast to void* drops the function's type,
    // so the compiler will not notice if the signature of CreateTestInteraction changes.
    ZORFillDictionary entry(TestInteraction::MetaObject(),
                            PLMIEditorCCPDragInteraction::MetaObject(),
                            reinterpret_cast<void*>(&CreateTestInteraction), nullptr, 1);
    ZORObject* object = new ZORObject("RuntimeTestLate", nullptr);
    {
        PLMIEditorCCPDragInteraction_var interaction = object;
        ASSERT_FALSE(!interaction);
        EXPECT_STREQ(interaction->IsA(), "TestInteraction");
        object->Release();
        // The extension keeps the object it serves alive.
        EXPECT_TRUE(control::IsAlive(object));
        ZORListPtrZORIPLMNavOccurrence none;
        unsigned long effects = 1;
        EXPECT_EQ(interaction->GetApprovedDragEffects(none, effects), S_OK);
        EXPECT_EQ(effects, 7u);
    }
    // The handle held the extension and the extension held the object, so leaving the block
    // destroys both.
    EXPECT_FALSE(control::IsAlive(object));

    // Extensions are found by the late type's name, so an object with another name gets no answer.
    ZORObject* other = new ZORObject("RuntimeTestOtherLate", nullptr);
    PLMIEditorCCPDragInteraction_var none = other;
    EXPECT_TRUE(!none);
    other->Release();

    // The allocator refusing the extension leaves the query unanswered.
    ZORObject* starved = new ZORObject("RuntimeTestLate", nullptr);
    // Armed only after the object exists, so that the refusal falls on the extension the query
    // below tries to create.
    control::FailOp(control::Op::Allocation);
    PLMIEditorCCPDragInteraction_var refused = starved;
    EXPECT_TRUE(!refused);
    starved->Release();
}

TEST_F(RuntimeTest, NewYieldingNullConstructsNothing)
{
    control::FailOp(control::Op::Allocation);
    // When a non-throwing operator new returns null, the language skips the constructor and the
    // expression yields null. That is why the live count does not move.
    Component* component = new Component("never");
    EXPECT_EQ(component, nullptr);
    EXPECT_EQ(control::LiveCount(), baseline_);

    // This fault picks allocations by size, so the test relies on Component and Occurrence
    // differing in size.
    control::FailAllocationsOfSize(sizeof(Occurrence));
    EXPECT_EQ(new Occurrence("never", nullptr), nullptr);
    Component* fine = new Component("fine");
    ASSERT_NE(fine, nullptr);
    fine->Release();
}

TEST(ListTest, PointerListsAreIndexedFromOneAndTouchNoCounts)
{
    int a = 1, b = 2;
    ZORListPtr<int> list(0);
    EXPECT_EQ(list.Size(), 0);
    list.Append(&a);
    // Null is an ordinary element: it takes position 2 and counts towards the size.
    list.Append(nullptr);
    list.Append(&b);
    EXPECT_EQ(list.Size(), 3);
    EXPECT_EQ(list[1], &a);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[3], &b);
    // Valid positions run from 1 to Size(), here 1 to 3, so 0 and 4 lie just outside at either
    // end.
    EXPECT_THROW(list[0], std::out_of_range);
    EXPECT_THROW(list[4], std::out_of_range);
    list[2] = &b;
    EXPECT_EQ(list[2], &b);

    ZORListPtr<int> copy(list);
    // The elements point at stack variables, so the list may drop its pointers but must not free
    // what they point to. The copy has its own storage and keeps all three.
    list.RemoveAll(ZORCollec::ReleaseAllocation);
    EXPECT_EQ(list.Size(), 0);
    EXPECT_EQ(copy.Size(), 3);
}

TEST_F(RuntimeTest, HandleListKeepsItsOwnHandles)
{
    Component* component = new Component("c");
    {
        ZORListValZORBaseUnknown_var list;
        // The temporary handle dies with the statement, leaving just the list's reference. Two
        // appends bring the count from 1 to 3.
        list.Append(ZORBaseUnknown_var(component));
        list.Append(ZORBaseUnknown_var(component));
        EXPECT_EQ(list.Size(), 2);
        EXPECT_EQ(static_cast<ZORBaseUnknown*>(list[1]), component);
        EXPECT_EQ(control::RefCount(component), 3u);
        // Copying takes a reference per element, 3 + 2 = 5, and emptying the first list gives its
        // two back.
        ZORListValZORBaseUnknown_var copy(list);
        EXPECT_EQ(control::RefCount(component), 5u);
        list.RemoveAll(ZORCollec::ReleaseAllocation);
        EXPECT_EQ(control::RefCount(component), 3u);
        // A reference lost or doubled while growing would show in the sum: 1 for the creator, 2
        // for the copy and 100 here make 103.
        for (int i = 0; i < 100; ++i) // the list grows by moving its handles
            list.Append(ZORBaseUnknown_var(component));
        EXPECT_EQ(control::RefCount(component), 103u);
    }
    EXPECT_EQ(control::RefCount(component), 1u);
    component->Release();
}

TEST_F(RuntimeTest, TraceWritesWholeLinesInItsFormat)
{
    char tag[] = "tag";
    {
        ZORTrace trace("name", tag, 0, "STDERR", 1024);
        // Text is held until a newline arrives, so this and the next call form the single line "a
        // b".
        trace.TraPut("a ");
        trace.TraPut("b\n");
        trace.TraPutLN("line");
        // A space is put before the number only if the text does not already end in one, hence
        // "count = 3" here and "window = -12" below.
        trace.TraPutXLN("count =", 3);
        trace.TraPutXLN("window = ", -12);
        // No newline follows, so this text becomes a line only when the trace is destroyed at the
        // end of the block.
        trace.TraPut("unfinished");
    }
    EXPECT_EQ(control::TraceLinesTagged("tag"),
              (std::vector<std::string>{"a b", "line", "count = 3", "window = -12", "unfinished"}));
    ASSERT_FALSE(control::Journal().empty());
    EXPECT_EQ(control::Journal().front(), "ZORTrace(name, tag, 0, STDERR, 1024)");
    EXPECT_EQ(control::Journal().back(), "~ZORTrace(name, tag)");
    // Calls are recorded as they were passed, with "b\n" keeping its newline, and calls without a
    // number carry 0.
    EXPECT_EQ(control::TraceCallsTagged("tag"),
              (std::vector<control::TraceCall>{{"tag", "TraPut", "a ", 0},
                                               {"tag", "TraPut", "b\n", 0},
                                               {"tag", "TraPutLN", "line", 0},
                                               {"tag", "TraPutXLN", "count =", 3},
                                               {"tag", "TraPutXLN", "window = ", -12},
                                               {"tag", "TraPut", "unfinished", 0}}));
}

TEST_F(RuntimeTest, TraceCallsAreRecordedOnlyWhileJournaling)
{
    char tag[] = "quiet";
    ZORTrace trace("name", tag, 0, "STDERR", 1024);
    // The switch takes effect at the time of each call, even on a trace constructed while
    // journaling was on.
    control::SetJournaling(false);
    trace.TraPutLN("unrecorded");
    control::SetJournaling(true);
    trace.TraPutLN("recorded");
    EXPECT_EQ(control::TraceCallsTagged("quiet"),
              (std::vector<control::TraceCall>{{"quiet", "TraPutLN", "recorded", 0}}));
    control::ClearJournal();
    EXPECT_TRUE(control::TraceCalls().empty());
}

TEST_F(RuntimeTest, TraceRedirectedToAFileAppendsWholeLines)
{
    // A name of this run's own: the suites of two builds may run at once.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("zor-trace-redirect-" + std::to_string(std::random_device{}()) + ".txt"))
                           .string();
    // The trace appends, so a leftover file would spoil the exact comparison below.
    std::remove(path.c_str());
    control::SetTraceEcho(true);
    control::SetTraceDestination(path);
    char tag[] = "tag";
    {
        ZORTrace trace("name", tag, 0, "STDERR", 1024);
        trace.TraPut("a ");
        trace.TraPutLN("b");
        trace.TraPutXLN("count =", 3);
    }
    control::SetTraceDestination(""); // closes the file
    control::SetTraceEcho(false);
    std::ifstream file(path);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "a b\ncount = 3\n");
    // Windows refuses to delete a file that is still open for reading like this.
    file.close();
    std::remove(path.c_str());
}

// With journaling and echo off the host keeps no record of any kind, so that
// long runs stay in constant memory.
TEST_F(RuntimeTest, JournalingOffRecordsNothing)
{
    Component* component = new Component("c");
    Occurrence* occurrence = new Occurrence("o", component);
    ZORObject* document = new ZORObject("PLMDocumentCCPApproval", nullptr);
    PLMIEditorCCPDragInteraction_var approval(document);
    document->Release();
    ASSERT_TRUE(!!approval);
    // The setup ran with journaling on. Its entries have to go first, or the checks for emptiness
    // below would trip over them.
    control::ClearJournal();
    control::ClearFaults();
    control::SetJournaling(false);

    char tag[] = "tag";
    {
        ZORTrace trace("name", tag, 0, "STDERR", 1024);
        trace.TraPut("unheard ");
        trace.TraPutXLN("count =", 3);
    }
    ZORBaseUnknown* related = nullptr;
    EXPECT_EQ(occurrence->GetRelatedObject(&related), S_OK);
    // GetRelatedObject hands out a reference that the caller must give back.
    related->Release();
    ZORIPLMNavOccurrence_var target(occurrence);
    ZORListPtrZORIPLMComponent components;
    components.Append(component);
    // Starting approved at 0 shows that the call still does its work and writes the result while
    // nothing is recorded.
    unsigned long requested = DROPEFFECT_COPY, approved = 0;
    EXPECT_EQ(approval->GetApprovedDropEffects(target, components, requested, approved), S_OK);
    EXPECT_EQ(approved, DROPEFFECT_COPY);

    EXPECT_TRUE(control::Journal().empty());
    EXPECT_TRUE(control::TraceLines().empty());
    EXPECT_TRUE(control::PerformedOps().empty());
    EXPECT_TRUE(control::DocumentApproval().requested.empty());
    control::SetJournaling(true);
    // Emptying the handles first leaves the two Release calls below to drop the last references.
    target = nullptr;
    approval = nullptr;
    occurrence->Release();
    component->Release();
}

} // namespace
