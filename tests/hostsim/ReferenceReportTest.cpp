// What the live-object registry says of a reference not given back or given
// back once too often: the object's class, the node it stands for, and the
// host call and drag step that handed it out; and that its table keeps every
// live object through growth, shrinking and collisions.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Component.h"
#include "FrameDriver.h"
#include "HostTest.h"
#include "Object.h"
#include "Occurrence.h"
#include "PathElement.h"
#include "ZORFrmDropSource.h"
#include "ZORFrmDropTarget.h"
#include "ZORIPLMNavOccurrence.h"

using namespace hostsim;

namespace {

struct StartingSource : ZORFrmDropSource {
    StartingSource() : ZORFrmDropSource(nullptr) {}
    void StartDrag() override { dragged = 1; }
    void EndDrop(unsigned long) override { dragged = 0; }
    void CancelDrag() override { dragged = 0; }
    int IsDragged() override { return dragged; }
    int dragged = 0;
};

/// A drop target that does, in one callback, what a careless module might.
struct CarelessTarget : ZORFrmDropTarget {
    CarelessTarget() : ZORFrmDropTarget(nullptr) {}
    void DragEnter(ZORDialog*, unsigned long, POINTL, unsigned long, unsigned long& effect) override
    {
        Do("DragEnter", nullptr);
        effect = 1;
    }
    void DragOverRep(ZORDialog*, unsigned long, ZORPathElement* path, unsigned long,
                     unsigned long& effect) override
    {
        Do("DragOverRep", path);
        effect = 1;
    }
    void Do(const std::string& callback, ZORPathElement* path)
    {
        if (callback == when)
            careless(path);
    }

    std::string when;
    std::function<void(ZORPathElement*)> careless;
};

ZORBaseUnknown* FoundOccurrence(ZORPathElement* path)
{
    return path->FindElementByInterface(IID_ZORIPLMNavOccurrence);
}

class ReferenceReportTest : public HostTest {
protected:
    /// Drags over the node plant/frozen-line (an instance of "line" in
    /// "plant", under plant's root occurrence, as an editor shows it) with a
    /// target that does `careless` in `when`, and gives the node back: what
    /// is alive after is what the target kept.
    static void DragOver(const std::string& when, std::function<void(ZORPathElement*)> careless)
    {
        auto* plant = new Component("plant");
        auto* line = new Component("line");
        auto* root = new Occurrence("plant", plant, nullptr, 0);
        auto* occurrence = new Occurrence("frozen-line", line, plant, 1);
        auto* node = new PathElement({root, occurrence});
        for (ZORBaseUnknown* made : std::vector<ZORBaseUnknown*>{plant, line, root, occurrence})
            made->Release();
        {
            StartingSource source;
            CarelessTarget target;
            target.when = when;
            target.careless = std::move(careless);
            DragRequest request;
            request.source = &source;
            request.target = &target;
            request.pointers = {Pointer{POINTL{5, 5}, node}};
            request.ending = Ending::Cancel;
            FrameDriver().Run(request);
        }
        node->Release();
    }
};

// Each leak names the class, the node and who handed the reference out;
// the test gives the leaked references back after reading them.
TEST_F(ReferenceReportTest, ALeakNamesTheObjectItsNodeAndWhoHandedItOut)
{
    const struct {
        const char* name;
        const char* when;
        std::function<void(ZORPathElement*)> careless;
        std::string expected;
    } cases[] = {
        {"the occurrence a path search found", "DragOverRep",
         [](ZORPathElement* path) { FoundOccurrence(path); },
         "hostsim::Occurrence of plant/frozen-line, returned by "
         "ZORPathElement::FindElementByInterface during DragOverRep, never released"},
        {"the component an occurrence relates to", "DragOverRep",
         [](ZORPathElement* path) {
             auto* occurrence = static_cast<ZORIPLMNavOccurrence*>(FoundOccurrence(path));
             ZORBaseUnknown* related = nullptr;
             occurrence->GetRelatedObject(&related);
             related->AddRef();
             occurrence->Release();
         },
         "hostsim::Component of line, returned by ZORIPLMNavOccurrence::GetRelatedObject during "
         "DragOverRep, 2 references never released"},
        {"an object the module made", "DragEnter", [](ZORPathElement*) { new Object("scratch"); },
         "hostsim::Object of scratch, made during DragEnter, never released"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t mark = control::LiveMark();
        DragOver(c.when, c.careless);
        const std::vector<control::LiveObject> left = control::LiveObjects(mark);
        ASSERT_FALSE(left.empty());
        const control::LiveObject& leaked = left.back();
        EXPECT_EQ(control::Describe(leaked), c.expected);
        EXPECT_NE(control::Describe(mark).find("\n    " + c.expected), std::string::npos)
            << control::Describe(mark);
        for (unsigned long count = leaked.refCount; count > 0; --count)
            const_cast<ZORBaseUnknown*>(leaked.object)->Release();
        EXPECT_EQ(control::LiveObjects(mark).size(), 0u) << control::Describe(mark);
    }
}

// A second release names the object as a leak would, the last drag step that
// released it, and where it was destroyed and released again.
TEST_F(ReferenceReportTest, AReleaseTooManyNamesTheObjectAndTheStepThatReleasedIt)
{
    DragOver("DragOverRep", [](ZORPathElement* path) {
        ZORBaseUnknown* occurrence = FoundOccurrence(path);
        occurrence->Release();
        occurrence->Release();
    });
    ASSERT_EQ(control::ReferenceErrors().size(), 1u);
    EXPECT_EQ(control::ReferenceErrors().front(),
              "hostsim::Occurrence of plant/frozen-line, returned by "
              "ZORPathElement::FindElementByInterface during DragOverRep, released once too often "
              "during DragOverRep (destroyed during DragOverRep, released again outside a drag)");
    control::Reset(); // the test made that error on purpose
}

// Many objects made and given back in random order, so that the table grows,
// shrinks and moves entries after a collision: every one alive is found with
// its count, and none given back is.
TEST_F(ReferenceReportTest, TheTableKeepsEveryLiveObjectThroughGrowthAndShrinking)
{
    std::mt19937 random(37);
    std::vector<std::pair<Component*, unsigned long>> alive; // with its count
    std::vector<const ZORBaseUnknown*> gone;
    for (std::size_t round = 0; round < 4; ++round) {
        for (int i = 0; i < 5000; ++i) {
            alive.push_back({new Component("c"), 1 + (i % 3 == 0)});
            if (alive.back().second == 2)
                alive.back().first->AddRef();
        }
        std::shuffle(alive.begin(), alive.end(), random);
        for (; alive.size() > 1000 * round; alive.pop_back()) {
            for (unsigned long count = alive.back().second; count > 0; --count)
                alive.back().first->Release();
            gone.push_back(alive.back().first);
        }
    }
    EXPECT_EQ(control::LiveCount(), baseline_ + static_cast<int>(alive.size()));
    std::set<const ZORBaseUnknown*> aliveNow;
    for (const auto& [component, count] : alive) {
        EXPECT_EQ(control::RefCount(component), count);
        aliveNow.insert(component);
    }
    // A storage given back may have been taken again by a later one.
    for (const ZORBaseUnknown* component : gone)
        EXPECT_EQ(control::IsAlive(component), aliveNow.count(component) != 0);
    for (const auto& [component, count] : alive)
        for (unsigned long left = count; left > 0; --left)
            component->Release();
}

} // namespace
