// The class-identity scheme: each class retrieves its meta-class at its first
// identity query and never again. Every case runs in a fresh process (a death
// test re-running this executable), where no class has been queried yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "HostTest.h"
#include "ZORMetaClass.h"
#include "ZORPLMNavDropSource.h"
#include "ZORPLMNavDropTarget.h"

using namespace hostsim;

namespace {

// One way of asking a class for its identity. The answers are thrown away, because the cases judge
// only what the query leaves in the journal; the name serves the failure message.
struct Accessor {
    const char* name;
    std::function<void()> query;
};

template <class Class>
std::vector<Accessor> AccessorsOf()
{
    // The order is relied on: CheckFirstQuery takes entry 2, MetaObject, to query the other class.
    // The last three are member functions, so each builds a temporary object to call them on.
    return {
        {"ClassId", [] { Class::ClassId(); }},
        {"ClassName", [] { Class::ClassName(); }},
        {"MetaObject", [] { Class::MetaObject(); }},
        {"GetMetaObject", [] { Class().GetMetaObject(); }},
        {"IsA", [] { Class().IsA(); }},
        {"IsAKindOf", [] { Class().IsAKindOf("ZORBaseUnknown"); }},
    };
}

// The registration of each frame class, as the runtime is asked for it.
struct FrameClass {
    const char* name;
    const char* parentQuery;
    // The whole journal entry with its arguments, so a registration with a wrong parent, kind or
    // size does not match it.
    std::string retrieval;
    std::vector<Accessor> accessors;
};

FrameClass Source()
{
    return {"ZORPLMNavDropSource", "ZORFrmDropSource::MetaObject()",
            control::Call("fct_RetrieveMetaObject", "ZORPLMNavDropSource", 1, "ZORFrmDropSource",
                          "ZORNull", "ZORImmHLXFrame", sizeof(ZORPLMNavDropSource)),
            AccessorsOf<ZORPLMNavDropSource>()};
}

FrameClass Target()
{
    return {"ZORPLMNavDropTarget", "ZORFrmDropTarget::MetaObject()",
            control::Call("fct_RetrieveMetaObject", "ZORPLMNavDropTarget", 1, "ZORFrmDropTarget",
                          "ZORNull", "ZORImmHLXFrame", sizeof(ZORPLMNavDropTarget)),
            AccessorsOf<ZORPLMNavDropTarget>()};
}

// Exits 0 when the first query of `queried` through `first` retrieves its
// meta-class once, later queries through every accessor retrieve no more, and
// the other class's meta-class is still to be retrieved afterwards.
[[noreturn]] void CheckFirstQuery(const FrameClass& queried, const Accessor& first,
                                  const FrameClass& other)
{
    control::SetTraceEcho(false);
    // Entries made before this point must not enter the counts below.
    control::ClearJournal();
    first.query();
    // The bare function name is counted as well as the full entry, so an extra retrieval with
    // other arguments also fails. The parent must be queried first, since its meta-class goes into
    // the registration.
    bool once =
        control::CountCalls(queried.parentQuery) == 1 &&
        control::CountCalls(queried.retrieval) == 1 &&
        control::CountCalls("fct_RetrieveMetaObject") == 1 &&
        control::FindCall(queried.parentQuery) < control::FindCall("fct_RetrieveMetaObject");
    // The list still includes the accessor used first, so its repeated call is covered too.
    for (const Accessor& later : queried.accessors)
        later.query();
    bool never = control::CountCalls("fct_RetrieveMetaObject") == 1 &&
                 control::CountCalls(queried.parentQuery) == 1;
    control::ClearJournal();
    // Exactly one retrieval now shows that the queries above had not already fetched this class's
    // meta-class.
    other.accessors[2].query();
    bool otherUntouched = control::CountCalls(other.retrieval) == 1;
    // The verdict travels as the exit code, because a failed expectation in the child process
    // would not count in the parent.
    std::exit(once && never && otherUntouched ? 0 : 1);
}

TEST(IdentityDeathTest, FirstQueryThroughAnyAccessorRetrievesOnce)
{
    // This style runs the executable anew for each death test instead of only forking, so the
    // child does not inherit meta-classes that earlier tests retrieved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const FrameClass classes[] = {Source(), Target()};
    for (int c = 0; c < 2; ++c) {
        for (const Accessor& accessor : classes[c].accessors) {
            SCOPED_TRACE(std::string(classes[c].name) + "::" + accessor.name);
            // With c = 0 the source is queried and 1 - c = 1 picks the target as the other class,
            // and the reverse for c = 1. Two classes with six accessors make twelve child
            // processes.
            EXPECT_EXIT(CheckFirstQuery(classes[c], accessor, classes[1 - c]),
                        ::testing::ExitedWithCode(0), "");
        }
    }
}

[[noreturn]] void CheckCreateItself()
{
    control::ClearJournal();
    // The operands run from left to right, so the journal and the live count are read after both
    // calls.
    bool ok = ZORPLMNavDropSource::CreateItself() == nullptr &&
              ZORPLMNavDropTarget::CreateItself() == nullptr && control::Journal().empty() &&
              control::LiveCount() == 0;
    std::exit(ok ? 0 : 1);
}

TEST(IdentityDeathTest, CreateItselfIsNullAndTouchesNothingBeforeAnyQuery)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckCreateItself(), ::testing::ExitedWithCode(0), "");
}

class IdentityTest : public HostTest {};

TEST_F(IdentityTest, AccessorsAnswerFromTheOneMetaClass)
{
    ZORPLMNavDropSource source;
    ZORMetaClass* meta = ZORPLMNavDropSource::MetaObject();
    // Compares addresses: the instance and the class must share one meta-class object, not two
    // equal ones.
    EXPECT_EQ(source.GetMetaObject(), meta);
    EXPECT_STREQ(ZORPLMNavDropSource::ClassName(), "ZORPLMNavDropSource");
    EXPECT_STREQ(source.IsA(), ZORPLMNavDropSource::ClassName());
    EXPECT_TRUE(ZORPLMNavDropSource::ClassId() == meta->GetId());
    EXPECT_EQ(meta->GetParent(), ZORFrmDropSource::MetaObject());
    EXPECT_EQ(meta->GetKind(), Implementation);
    EXPECT_STREQ(meta->GetLateType(), "ZORNull");
    EXPECT_STREQ(meta->GetFramework(), "ZORImmHLXFrame");
    EXPECT_EQ(meta->GetSize(), static_cast<long>(sizeof(ZORPLMNavDropSource)));
    EXPECT_TRUE(source.IsAKindOf("ZORPLMNavDropSource"));
    EXPECT_TRUE(source.IsAKindOf("ZORFrmDropSource"));
    EXPECT_FALSE(source.IsAKindOf("ZORFrmDropTarget"));
    EXPECT_EQ(ZORPLMNavDropSource::CreateItself(), nullptr);
}

} // namespace
