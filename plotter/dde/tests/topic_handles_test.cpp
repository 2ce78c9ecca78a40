#include <string>

#include "dde/topic_handles.h"
#include "program_fixture.h"

namespace {

HDDEDATA CALLBACK NoTransactions(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) { return nullptr; }

class TopicHandlesTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_EQ(DdeInitializeA(&g_DdeInstance, NoTransactions, APPCMD_CLIENTONLY, 0), static_cast<UINT>(DMLERR_NO_ERROR));
  }
  void TearDown() override {
    DdeUninitialize(g_DdeInstance);
    g_DdeInstance = 0;
    ProgramTest::TearDown();
  }

  uint32_t Topic(const char *name) { return HandleToUlong(DdeCreateStringHandleA(g_DdeInstance, name, CP_WINANSI)); }
  bool Alive(uint32_t handle) {
    char name[64];
    return DdeQueryStringA(g_DdeInstance, static_cast<HSZ>(UlongToHandle(handle)), name, sizeof name, CP_WINANSI) > 0;
  }
};

TEST_F(TopicHandlesTest, ClosingADocumentFreesItsTwoTopicsThroughTheDdeLayer) {
  uint32_t caption = Topic("plot.grf");
  uint32_t number = Topic("Doc<5>");
  uint32_t other = Topic("Doc<6>");
  ASSERT_TRUE(Alive(caption) && Alive(number) && Alive(other));
  g_DdeTopicHandles[5 + 2] = caption;
  g_DdeTopicHandles[5 + 34] = number;
  g_DdeTopicHandles[6 + 34] = other;
  kv_FreeDocumentTopics(5);
  EXPECT_EQ(g_DdeTopicHandles[7], 0u);
  EXPECT_EQ(g_DdeTopicHandles[39], 0u);
  EXPECT_FALSE(Alive(caption));
  EXPECT_FALSE(Alive(number));
  EXPECT_TRUE(Alive(other));  // another document's topic stays
  EXPECT_EQ(LayerLog().find("not freed"), std::string::npos);
  kv_FreeDocumentTopics(6);
  EXPECT_FALSE(Alive(other));
}

TEST_F(TopicHandlesTest, AHandleTheLayerRefusesIsLoggedAndCleared) {
  uint32_t caption = Topic("stale");
  ASSERT_TRUE(DdeFreeStringHandle(g_DdeInstance, static_cast<HSZ>(UlongToHandle(caption))));
  g_DdeTopicHandles[1 + 2] = caption;
  kv_FreeDocumentTopics(1);
  EXPECT_EQ(g_DdeTopicHandles[3], 0u);
  EXPECT_NE(LayerLog().find("kv_FreeDocumentTopics: string handle " + std::to_string(caption) + " not freed"),
            std::string::npos);
}

TEST_F(TopicHandlesTest, NumbersOutsideTheTableTouchNothing) {
  g_DdeTopicHandles[0] = 11;
  g_DdeTopicHandles[66] = 12;
  for (int n : {0, -1, 33}) kv_FreeDocumentTopics(n);
  EXPECT_EQ(g_DdeTopicHandles[0], 11u);
  EXPECT_EQ(g_DdeTopicHandles[66], 12u);
  g_DdeTopicHandles[0] = g_DdeTopicHandles[66] = 0;
}

}  // namespace
