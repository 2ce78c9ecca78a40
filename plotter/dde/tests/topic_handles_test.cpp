/*
 * Checks kv_FreeDocumentTopics against a live DDE instance, so a handle counts as freed once the
 * instance no longer knows its string. SetUp opens a client-only instance, the tests put handles
 * or marks into kv_Dde().TopicHandles by hand, and TearDown closes the instance. The log shows
 * whether a refused handle was reported.
 */
#include <string>

#include "dde/dde_names.h"
#include "dde/topic_handles.h"
#include "program_fixture.h"

namespace {

HDDEDATA CALLBACK NoTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class TopicHandlesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_EQ(DdeInitializeA(&kv_Dde().Instance, NoTransactions, APPCMD_CLIENTONLY, 0),
              static_cast<UINT>(DMLERR_NO_ERROR));
  }
  void TearDown() override {
    DdeUninitialize(kv_Dde().Instance);
    // DdeInitializeA takes a nonzero id as an instance to initialise again, so the next test must
    // start from 0.
    kv_Dde().Instance = 0;
    ProgramTest::TearDown();
  }

  uint32_t Topic(const char *name) {
    return HandleToUlong(DdeCreateStringHandleA(kv_Dde().Instance, name, CP_WINANSI));
  }
  bool Alive(uint32_t handle) {
    char name[64];
    return DdeQueryStringA(kv_Dde().Instance, static_cast<HSZ>(UlongToHandle(handle)), name, sizeof name, CP_WINANSI) >
           0;
  }
};

TEST_F(TopicHandlesTest, ClosingADocumentFreesItsTwoTopicsThroughTheDdeLayer) {
  uint32_t caption = Topic("plot.grf");
  uint32_t number = Topic("Doc<5>");
  uint32_t other = Topic("Doc<6>");
  ASSERT_TRUE(Alive(caption) && Alive(number) && Alive(other));
  // Document 5 uses slots 7 and 39; slot 40 belongs to document 6 and must survive the first call.
  kv_Dde().TopicHandles[5 + 2] = caption;
  kv_Dde().TopicHandles[5 + 34] = number;
  kv_Dde().TopicHandles[6 + 34] = other;
  kv_FreeDocumentTopics(5);
  EXPECT_EQ(kv_Dde().TopicHandles[7], 0u);
  EXPECT_EQ(kv_Dde().TopicHandles[39], 0u);
  EXPECT_FALSE(Alive(caption));
  EXPECT_FALSE(Alive(number));
  EXPECT_TRUE(Alive(other));  // another document's topic stays
  EXPECT_EQ(LayerLog().find("not freed"), std::string::npos);
  kv_FreeDocumentTopics(6);
  EXPECT_FALSE(Alive(other));
}

TEST_F(TopicHandlesTest, AHandleTheLayerRefusesIsLoggedAndCleared) {
  uint32_t caption = Topic("stale");
  // The string was created once, so this free uses up its one reference and the later one is
  // refused.
  ASSERT_TRUE(DdeFreeStringHandle(kv_Dde().Instance, static_cast<HSZ>(UlongToHandle(caption))));
  kv_Dde().TopicHandles[1 + 2] = caption;
  kv_FreeDocumentTopics(1);
  EXPECT_EQ(kv_Dde().TopicHandles[3], 0u);
  EXPECT_NE(LayerLog().find("kv_FreeDocumentTopics: string handle " + std::to_string(caption) + " not freed"),
            std::string::npos);
}

TEST_F(TopicHandlesTest, NumbersOutsideTheTableTouchNothing) {
  kv_Dde().TopicHandles[0] = 11;
  kv_Dde().TopicHandles[66] = 12;
  for (int n : {0, -1, 33}) kv_FreeDocumentTopics(n);
  EXPECT_EQ(kv_Dde().TopicHandles[0], 11u);
  EXPECT_EQ(kv_Dde().TopicHandles[66], 12u);
  // 11 and 12 are plain marks, not handles, so they are taken out before teardown.
  kv_Dde().TopicHandles[0] = kv_Dde().TopicHandles[66] = 0;
}

}  // namespace
