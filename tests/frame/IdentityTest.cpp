// The class-identity scheme: each class retrieves its meta-class at its first
// identity query and never again. Every case runs in a fresh process (a death
// test re-running this executable), where no class has been queried yet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "HostTest.h"
#include "ZORMetaClass.h"
#include "ZORPLMNavDropSource.h"

using namespace hostsim;

namespace {

struct Accessor {
    const char* name;
    std::function<void()> query;
};

std::string SourceRetrieval()
{
    return control::Call("fct_RetrieveMetaObject", "ZORPLMNavDropSource", 1, "ZORFrmDropSource",
                         "ZORNull", "ZORImmHLXFrame", sizeof(ZORPLMNavDropSource));
}

const Accessor sourceAccessors[] = {
    {"ClassId", [] { ZORPLMNavDropSource::ClassId(); }},
    {"ClassName", [] { ZORPLMNavDropSource::ClassName(); }},
    {"MetaObject", [] { ZORPLMNavDropSource::MetaObject(); }},
    {"GetMetaObject", [] { ZORPLMNavDropSource().GetMetaObject(); }},
    {"IsA", [] { ZORPLMNavDropSource().IsA(); }},
    {"IsAKindOf", [] { ZORPLMNavDropSource().IsAKindOf("ZORFrmDropSource"); }},
};

// Exits 0 when the first query through `first` retrieves once and later
// queries through every accessor retrieve no more.
[[noreturn]] void CheckFirstQuery(const Accessor& first)
{
    control::SetTraceEcho(false);
    control::ClearJournal();
    first.query();
    bool once = control::CountCalls("ZORFrmDropSource::MetaObject()") == 1 &&
                control::CountCalls(SourceRetrieval()) == 1 &&
                control::CountCalls("fct_RetrieveMetaObject") == 1 &&
                control::FindCall("ZORFrmDropSource::MetaObject()") <
                    control::FindCall("fct_RetrieveMetaObject");
    for (const Accessor& later : sourceAccessors)
        later.query();
    bool never = control::CountCalls("fct_RetrieveMetaObject") == 1 &&
                 control::CountCalls("ZORFrmDropSource::MetaObject()") == 1;
    std::exit(once && never ? 0 : 1);
}

TEST(IdentityDeathTest, FirstQueryThroughAnyAccessorRetrievesOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Accessor& accessor : sourceAccessors) {
        SCOPED_TRACE(accessor.name);
        EXPECT_EXIT(CheckFirstQuery(accessor), ::testing::ExitedWithCode(0), "");
    }
}

[[noreturn]] void CheckCreateItself()
{
    control::ClearJournal();
    bool ok = ZORPLMNavDropSource::CreateItself() == nullptr && control::Journal().empty() &&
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
