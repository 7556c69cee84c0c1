// The drag source's state and selection gathering: every outcome of
// GetSelectedObjects, the reset, the interaction lookup, copy and assignment.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ApprovedSource.h"
#include "ExpectedTexts.h"
#include "HostTest.h"
#include "TestApproval.h"
#include "World.h"
#include "ZORIPLMComponent.h"
#include "ZORObject.h"
#include "ZORPLMNavDropSource.h"

using namespace hostsim;

namespace {

const char* const Entry = texts::GetSelectedObjects;
const char* const NonComponent = texts::NonComponent;

const char* const SizeText = texts::SelectionSize;

// Builds the size line as journal text; the same line as a trace call is PutXLN(SizeText, size),
// and the outcome test compares both forms.
std::string SizeLine(int size)
{
    return Xln(SizeText, size);
}

// Ownership is checked through reference counts. SelectAll records a baseline for each element and
// occurrence, and a later count of exactly baseline plus one is read as a reference held by the
// source. The four vectors run in parallel, so one selection index finds an element, its
// occurrence and both baselines.
class GatheringTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ResetApprovalScript(); // what an earlier test made it answer is not this one's
        world_ = std::make_unique<World>();
    }
    void ReleaseAll() override
    {
        // The source goes before the world, because it may still hold references to path elements
        // and occurrences that the world built.
        source_.reset();
        world_.reset();
    }

    // Builds one selected element per kind: node, null, plain, no-occurrence,
    // no-related, non-component.
    void SelectAll(const std::vector<std::string>& kinds)
    {
        for (const std::string& kind : kinds) {
            // Stays null for "null" and for a kind that matches no branch below, so a new kind
            // needs its own branch here.
            ZORBaseUnknown* element = nullptr;
            // The running size keeps node names distinct even when a test calls SelectAll a second
            // time.
            if (kind == "node")
                element = world_->Node("n" + std::to_string(elements_.size()));
            else if (kind == "plain")
                element = world_->Plain("p");
            else if (kind == "no-occurrence")
                element = world_->PathWithoutOccurrence("x");
            else if (kind == "no-related")
                element = world_->PathWithoutRelated("r");
            else if (kind == "non-component")
                element = world_->PathToNonComponent("q");
            world_->Select(element);
            elements_.push_back(element);
            // Taken after Select, so the selection's own reference belongs to the baseline. Taken
            // earlier, an element that only the selection refers to would look as if the source
            // held it.
            counts_.push_back(element ? control::RefCount(element) : 0);
            ZORBaseUnknown* occurrence =
                kind == "node" || kind == "no-related" || kind == "non-component"
                    ? static_cast<PathElement*>(element)->Object(1)
                    : nullptr;
            // Null is stored for kinds without an occurrence, which keeps the indexes of all four
            // vectors aligned.
            occurrences_.push_back(occurrence);
            occurrenceCounts_.push_back(occurrence ? control::RefCount(occurrence) : 0);
        }
    }

    // Runs one gathering on a fresh source. The current editor is set only after construction, so
    // a source built with a null editor can succeed only by asking for the current editor while it
    // gathers.
    HRESULT Gather(ZORFrmEditor* editor)
    {
        source_ = std::make_unique<ZORPLMNavDropSource>(editor);
        control::ClearJournal(); // the construction line
        control::SetCurrentEditor(currentEditor_);
        return source_->GetSelectedObjects(components_);
    }

    // Indexes of the elements whose path element (or occurrence) the source holds now.
    std::vector<int> HeldPaths() const
    {
        // Only a count of baseline plus one qualifies. An element held by two sources stands at
        // plus two and is left out, which matters once copies exist.
        std::vector<int> held;
        for (size_t i = 0; i < elements_.size(); ++i)
            if (elements_[i] && control::RefCount(elements_[i]) == counts_[i] + 1)
                held.push_back(static_cast<int>(i));
        return held;
    }
    std::vector<int> HeldOccurrences() const
    {
        std::vector<int> held;
        for (size_t i = 0; i < occurrences_.size(); ++i)
            if (occurrences_[i] && control::RefCount(occurrences_[i]) == occurrenceCounts_[i] + 1)
                held.push_back(static_cast<int>(i));
        return held;
    }
    std::vector<ZORBaseUnknown*> Components() const
    {
        std::vector<ZORBaseUnknown*> found;
        // The component list is indexed from 1 to Size(), unlike the vectors.
        for (int i = 1; i <= components_.Size(); ++i)
            found.push_back(components_[i]);
        return found;
    }
    ZORBaseUnknown* ComponentOf(int index) const
    {
        return World::ComponentOf(static_cast<PathElement*>(elements_[index]));
    }

    void TearDown() override
    {
        // Each component on the list carries a reference that belongs to the test, so it is
        // released before the list is emptied and before the base class tears down.
        for (int i = 1; i <= components_.Size(); ++i)
            if (components_[i])
                components_[i]->Release();
        components_.RemoveAll();
        HostTest::TearDown();
    }

    std::unique_ptr<World> world_;
    std::unique_ptr<ZORPLMNavDropSource> source_;
    // Null by default, so Gather leaves no current editor unless a test sets one first.
    ZORFrmEditor* currentEditor_ = nullptr;
    std::vector<ZORBaseUnknown*> elements_;
    std::vector<unsigned long> counts_;
    std::vector<ZORBaseUnknown*> occurrences_;
    std::vector<unsigned long> occurrenceCounts_;
    ZORListPtrZORIPLMComponent components_;
};

// Expected objects are given as selection indexes because the objects do not exist until SelectAll
// has run; the test turns the indexes into pointers.
struct Outcome {
    const char* name;
    std::vector<std::string> selection;
    HRESULT result;
    std::vector<int> components; ///< selection indexes, also the occurrences held
    std::vector<int> paths;      ///< selection indexes of the path elements held
    bool errorLine;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of its raw
// bytes.
void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.name;
}

// Path elements are kept even when they yield no component: in the second row indexes 2 and 3 are
// held, while the null and the plain element are skipped. In the last row the non-component at
// index 2 stops the loop, so paths 0 to 2 are held, 3 and 4 are never reached, and the components
// and occurrences of 0 and 1 are given up again.
const Outcome outcomes[] = {
    {"empty selection", {}, E_FAIL, {}, {}, false},
    {"nothing yields a component",
     {"null", "plain", "no-occurrence", "no-related"},
     E_FAIL,
     {},
     {2, 3},
     false},
    {"first and third of three", {"node", "no-occurrence", "node"}, S_OK, {0, 2}, {0, 1, 2}, false},
    {"components around others",
     {"plain", "node", "null", "no-related", "node"},
     S_OK,
     {1, 4},
     {1, 3, 4},
     false},
    {"third of five is no component",
     {"node", "node", "non-component", "node", "node"},
     E_FAIL,
     {},
     {0, 1, 2},
     true},
};

class GatheringOutcomeTest : public GatheringTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(GatheringOutcomeTest, OverTheSelection)
{
    const Outcome& outcome = GetParam();
    SelectAll(outcome.selection);
    EXPECT_EQ(Gather(&world_->source), outcome.result);

    std::vector<ZORBaseUnknown*> expected;
    for (int index : outcome.components)
        expected.push_back(ComponentOf(index));
    EXPECT_EQ(Components(), expected);
    // The occurrences held must be exactly those behind the returned components, so one index list
    // serves both checks.
    EXPECT_EQ(HeldOccurrences(), outcome.components);
    EXPECT_EQ(HeldPaths(), outcome.paths);
    int size = static_cast<int>(outcome.selection.size());
    // The entry line and the size line come in every row, failing or not; the error line follows
    // only when a non-component stopped the gathering.
    std::vector<std::string> lines = {Entry, SizeLine(size)};
    std::vector<control::TraceCall> calls = {PutLN(Entry), PutXLN(SizeText, size)};
    if (outcome.errorLine) {
        lines.push_back(NonComponent);
        calls.push_back(PutLN(NonComponent));
    }
    EXPECT_EQ(SourceLines(), lines);
    EXPECT_EQ(SourceCalls(), calls);
    EXPECT_EQ(source_->IsDragged(), 0);
}

INSTANTIATE_TEST_SUITE_P(GatheringTest, GatheringOutcomeTest, ::testing::ValuesIn(outcomes));

TEST_F(GatheringTest, NoEditorOrNoSelectionSetFailsAfterTheEntryLine)
{
    SelectAll({"node"});
    EXPECT_EQ(Gather(nullptr), E_FAIL); // no current editor either
    EXPECT_EQ(SourceLines(), std::vector<std::string>{Entry});
    EXPECT_TRUE(HeldOccurrences().empty());

    // With an editor but no selection set, the outcome is the same as without an editor: there is
    // no size to report, so the entry line stands alone.
    world_->source.SetSelectionAbsent(true);
    EXPECT_EQ(Gather(&world_->source), E_FAIL);
    EXPECT_EQ(SourceLines(), std::vector<std::string>{Entry});
    EXPECT_EQ(components_.Size(), 0);
    EXPECT_TRUE(HeldPaths().empty());
}

TEST_F(GatheringTest, WithoutEditorGathersFromTheCurrentEditor)
{
    SelectAll({"node"});
    currentEditor_ = &world_->source;
    EXPECT_EQ(Gather(nullptr), S_OK);
    EXPECT_EQ(Components(), std::vector<ZORBaseUnknown*>{ComponentOf(0)});
}

TEST_F(GatheringTest, FailureAfterComponentsGivesEveryReferenceBackAndVisitsNoFurther)
{
    SelectAll({"node", "non-component", "node"});
    void* third = elements_[2];
    EXPECT_EQ(Gather(&world_->source), E_FAIL);
    // Only the references the source holds for the path list are still out.
    EXPECT_EQ(control::RefCount(static_cast<ZORBaseUnknown*>(third)), counts_[2]);
    EXPECT_EQ(control::RefCount(ComponentOf(0)), 2u); // its creator and its occurrence
    EXPECT_EQ(control::RefCount(ComponentOf(2)), 2u);
    // Destroying the source must return the path references it kept after the failure, those of
    // elements 0 and 1.
    source_.reset();
    EXPECT_TRUE(HeldPaths().empty());
}

TEST_F(GatheringTest, SecondGatheringWithoutResetKeepsTheFirstOccurrences)
{
    SelectAll({"node"});
    ASSERT_EQ(Gather(&world_->source), S_OK);
    world_->source.Selection().Clear();
    // Appends to the vectors, so the new node has index 1 and the first one keeps index 0 with its
    // old baseline.
    SelectAll({"node"});
    ASSERT_EQ(source_->GetSelectedObjects(components_), S_OK);
    EXPECT_EQ(Components(), std::vector<ZORBaseUnknown*>{ComponentOf(1)});
    // Occurrences add up over gatherings, giving 0 and 1, while the path list is replaced and
    // holds only 1.
    EXPECT_EQ(HeldOccurrences(), (std::vector<int>{0, 1}));
    EXPECT_EQ(HeldPaths(), std::vector<int>{1});
    // The first path element lost the selection's reference with the clearing
    // and the source's with the second gathering.
    EXPECT_EQ(control::RefCount(elements_[0]), counts_[0] - 1);
    EXPECT_EQ(control::RefCount(ComponentOf(0)), 2u); // the first list was emptied
}

TEST_F(GatheringTest, DestructionGivesBackOccurrencesAndPaths)
{
    SelectAll({"node", "node"});
    ASSERT_EQ(Gather(&world_->source), S_OK);
    // Clears the lines written by the gathering, so that the destruction line is the only call
    // left to compare.
    control::ClearJournal();
    source_.reset();
    EXPECT_TRUE(HeldOccurrences().empty());
    EXPECT_TRUE(HeldPaths().empty());
    EXPECT_EQ(SourceCalls(), std::vector<control::TraceCall>{PutLN(texts::SourceDestroyed)});
}

TEST_F(GatheringTest, ConstructionWritesItsLine)
{
    ZORPLMNavDropSource source;
    // Read while the object still lives, before its destructor adds a line of its own.
    EXPECT_EQ(SourceCalls(), std::vector<control::TraceCall>{PutLN(texts::SourceMade)});
    EXPECT_EQ(source.IsDragged(), 0);
}

// Copies share no references: each copy gives back only its own.
TEST_F(GatheringTest, CopyAndAssignmentEachOwnTheirReferences)
{
    SelectAll({"node", "node"});
    ASSERT_EQ(Gather(&world_->source), S_OK);
    {
        ZORPLMNavDropSource copy(*source_);
        // Plus two: one reference for source_ and one for the copy.
        EXPECT_EQ(control::RefCount(occurrences_[0]), occurrenceCounts_[0] + 2);
        EXPECT_EQ(control::RefCount(elements_[0]), counts_[0] + 2);

        world_->source.Selection().Clear();
        SelectAll({"node"});
        ZORPLMNavDropSource other(&world_->source);
        ZORListPtrZORIPLMComponent more;
        ASSERT_EQ(other.GetSelectedObjects(more), S_OK);
        // This list is local and TearDown does not know it, so its component's reference is
        // released here.
        more[1]->Release();
        other = copy; // gives back its own occurrence first
        // Empty because no count stands at plus one: occurrences 0 and 1 have three owners each,
        // and occurrence 2 is back at its baseline.
        EXPECT_EQ(HeldOccurrences(), (std::vector<int>{}));
        EXPECT_EQ(control::RefCount(occurrences_[2]), occurrenceCounts_[2]);
        EXPECT_EQ(control::RefCount(occurrences_[0]), occurrenceCounts_[0] + 3);
        ZORPLMNavDropSource& same = other;
        // Self-assignment must leave the count at plus three. Giving back the old references
        // without taking them again would lower it.
        other = same;
        EXPECT_EQ(control::RefCount(occurrences_[0]), occurrenceCounts_[0] + 3);
    }
    // The copy and the assigned source are gone, so source_ is again the single holder.
    EXPECT_EQ(HeldOccurrences(), (std::vector<int>{0, 1}));
    source_.reset();
    EXPECT_TRUE(HeldOccurrences().empty());
}

// A source whose subclass names a late type, with the result it chooses.
class NamingSource : public ZORPLMNavDropSource {
public:
    explicit NamingSource(const char* lateType, HRESULT result = S_OK)
        : _lateType(lateType),
          _result(result)
    {
    }
    HRESULT GetEditorCCPDragLatetype(ZORString& lateType) override
    {
        // The name is written even when the result is a failure, which lets a test check that a
        // failing lookup's name is ignored.
        lateType = _lateType;
        return _result;
    }
    const char* _lateType;
    HRESULT _result;
};

// Counts the allocations among the recorded operations. The tests call ClearFaults before the step
// they measure, and the count then grows over repeated steps.
int Allocations()
{
    int allocations = 0;
    for (control::Op op : control::PerformedOps())
        allocations += op == control::Op::Allocation;
    return allocations;
}

struct Naming {
    const char* name;
    const char* lateType;
    HRESULT result;
    bool approval;
};

void PrintTo(const Naming& row, std::ostream* out)
{
    *out << row.name;
}

// Success is judged by the sign of the HRESULT, not by equality with S_OK: 1 is accepted, while
// E_FAIL is negative and refused although a usable name was written.
const Naming namings[] = {
    {"named", SourceTestLateType, S_OK, true},
    {"named with a positive success code", SourceTestLateType, 1, true},
    {"failing, with a name written", SourceTestLateType, E_FAIL, false},
    {"succeeding with an empty name", "", S_OK, false},
};

class LookupTest : public GatheringTest, public ::testing::WithParamInterface<Naming> {};

// A refused name makes no object at all; a served one makes the approval object.
TEST_P(LookupTest, TakesTheNameOnlyWhenItsResultSucceedsAndItIsNotEmpty)
{
    // Registered for every row, so a missing approval call comes from the refused name and not
    // from an unknown type.
    RegisterTestApproval(SourceTestLateType);
    const Naming& row = GetParam();
    NamingSource source(row.lateType, row.result);
    ZORListPtrZORIPLMComponent none;
    unsigned long effects = 0;
    control::ClearJournal();
    control::ClearFaults();
    EXPECT_EQ(source.CanDrag(none, effects), TRUE);
    EXPECT_EQ(control::CountCalls("TestApproval::GetApprovedDragEffects"), row.approval ? 1 : 0);
    EXPECT_EQ(Allocations(), row.approval ? 2 : 0); // the late-typed object and its adapter
}

INSTANTIATE_TEST_SUITE_P(GatheringTest, LookupTest, ::testing::ValuesIn(namings));

TEST_F(GatheringTest, LookupOfThePlainClassCreatesNothing)
{
    ZORPLMNavDropSource source(&world_->source);
    ZORString name;
    // The plain class names no late type, so CanDrag falls back to allowing the drag with COPY and
    // creates nothing.
    EXPECT_EQ(source.GetEditorCCPDragLatetype(name), E_FAIL);
    EXPECT_EQ(name.GetLengthInChar(), 0);
    ZORListPtrZORIPLMComponent none;
    unsigned long effects = 0;
    int before = control::LiveCount();
    control::ClearFaults();
    EXPECT_EQ(source.CanDrag(none, effects), TRUE); // runs the lookup
    EXPECT_EQ(effects, static_cast<unsigned long>(DROPEFFECT_COPY));
    EXPECT_EQ(control::LiveCount(), before);
    EXPECT_TRUE(control::PerformedOps().empty()); // no allocation, no query
}

TEST_F(GatheringTest, LookupOfALateTypeWithoutTheInterfaceDestroysWhatItMade)
{
    NamingSource source("GatheringTestUnservedLateType");
    ZORListPtrZORIPLMComponent none;
    unsigned long effects = 0;
    control::ClearFaults();
    EXPECT_EQ(source.CanDrag(none, effects), TRUE);
    EXPECT_EQ(effects, static_cast<unsigned long>(DROPEFFECT_COPY));
    EXPECT_EQ(control::LiveCount("ZORObject"), 0);
    // One allocation, the late-typed object itself; no adapter is made because the type does not
    // serve the interface.
    EXPECT_EQ(Allocations(), 1);
    // A failed lookup is not remembered: the second CanDrag allocates again, which brings the
    // total from 1 to 2.
    EXPECT_EQ(source.CanDrag(none, effects), TRUE); // the lookup runs again
    EXPECT_EQ(Allocations(), 2);
}

} // namespace
