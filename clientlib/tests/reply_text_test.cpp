// Reading the plotter's replies: value replies, text metrics, numbers and text copied into the caller's buffer.
#include "reply_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A reply as the DDE layer hands it: the text and its NUL.
int ValueOf(const std::string &text, double *value) { return ReadValueReply(text.c_str(), text.size() + 1, value); }

TEST(ReplyText, ValueRepliesGiveTheStatusAndTheValueOfAFoundPoint) {
  struct Case {
    std::string reply;
    int status;
    double value;
  };
  const Case cases[] = {
      {"1,2.5", 1, 2.5}, {"-1,0", -1, 0.0}, {"-2,0", -2, 0.0}, {"-3,0", -3, 0.0}, {"1,-4e-07", 1, -4e-07},
      {"2,7", 2, 0.0},   {"1.5", -3, 0.0},  {"", -3, 0.0},     {",3", 0, 0.0},    {"99999999999,1", 2147483647, 0.0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.reply);
    double value = -7;
    EXPECT_EQ(ValueOf(c.reply, &value), c.status);
    EXPECT_EQ(value, c.value);
  }
  // A reply of more than 128 bytes is unreadable and leaves the output as it was.
  double value = -7;
  EXPECT_EQ(ValueOf("1," + std::string(126, '5'), &value), -3);
  EXPECT_EQ(value, -7);
  EXPECT_EQ(ValueOf("1," + std::string(125, '5'), &value), 1);  // 128 bytes with the NUL
  // A reply without a NUL is read to its end only.
  const char unterminated[] = {'1', ',', '4'};
  EXPECT_EQ(ReadValueReply(unterminated, sizeof unterminated, &value), 1);
  EXPECT_EQ(value, 4.0);
}

TEST(ReplyText, MetricsTextFillsTheFieldsOfTheRecordsSize) {
  const std::string eight = "10,20,300,400,0.5,1.5,2.5,3.5";
  const std::string fourteen = eight + ",4,5,6,7,8,9";
  const std::string sixteen = fourteen + ",10,11";
  struct Case {
    int size;
    std::string reply;
    int last_float;  // index of the last float field filled
    float y2;        // Y2Low and Y2High of a 68-byte record
  };
  const Case cases[] = {
      {36, eight, 3, -1},
      {60, fourteen, 9, -1},
      {68, sixteen, 11, 11},
      {68, fourteen, 9, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.size);
    KORVEX_METRICS record;
    std::memset(&record, 0xEE, sizeof record);  // a marker beyond the record's size
    KORVEX_METRICS_TEXT marked;
    std::memset(&marked, 0, sizeof marked);
    for (float *f = &marked.XLow; f <= &marked.Y2High; ++f) *f = -1.0f;
    marked.Size = c.size;
    std::memcpy(&record, &marked, static_cast<size_t>(c.size));
    ReadMetricsText(c.reply.c_str(), c.reply.size() + 1, &record);
    KORVEX_METRICS_TEXT read;
    std::memcpy(&read, &record, sizeof read);
    EXPECT_EQ(read.PlotX0, 10);
    EXPECT_EQ(read.PlotY1, 400);
    EXPECT_EQ(read.XLow, 0.5f);
    EXPECT_EQ(read.YHigh, 3.5f);
    const float *floats = &read.XLow;
    for (int i = 4; i <= c.last_float && i < 10; ++i) EXPECT_EQ(floats[i], static_cast<float>(i)) << i;
    if (c.size == 68) {
      EXPECT_EQ(read.Y2Low, c.y2 == 11 ? 10.0f : 0.0f);
      EXPECT_EQ(read.Y2High, c.y2);
    }
    // Nothing is written beyond the record's size.
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(&record);
    for (size_t i = static_cast<size_t>(c.size); i < sizeof record; ++i) ASSERT_EQ(bytes[i], 0xEE) << i;
  }
}

TEST(ReplyText, MetricsTextStopsAtTheFirstValueItCannotRead) {
  KORVEX_METRICS_TEXT fields{};
  fields.Size = 36;
  fields.PlotY0 = 77;
  fields.XHigh = -1.0f;
  KORVEX_METRICS record;
  std::memcpy(&record, &fields, sizeof fields);
  const std::string reply = "5,x,7,8,1,2,3,4";
  ReadMetricsText(reply.c_str(), reply.size() + 1, &record);
  std::memcpy(&fields, &record, sizeof fields);
  EXPECT_EQ(fields.PlotX0, 5);
  EXPECT_EQ(fields.PlotY0, 77);  // unread: kept
  EXPECT_EQ(fields.XHigh, -1.0f);
  // Another size fills nothing.
  KORVEX_METRICS other{};
  other.Size = 40;
  ReadMetricsText(reply.c_str(), reply.size() + 1, &other);
  EXPECT_EQ(other.PlotX0, 0);
}

TEST(ReplyText, TextRepliesAreCopiedWithTheirNulOrTheirSizeIsGiven) {
  const char reply[] = "123456789";  // 10 bytes with the NUL
  char buffer[16];
  std::memset(buffer, 'z', sizeof buffer);
  uint32_t capacity = 4;
  EXPECT_EQ(CopyTextReply(reply, sizeof reply, buffer, &capacity), -3);
  EXPECT_EQ(capacity, 10u);
  EXPECT_EQ(buffer[0], 'z');
  EXPECT_EQ(CopyTextReply(reply, sizeof reply, buffer, &capacity), 9);
  EXPECT_STREQ(buffer, "123456789");
  capacity = 0;
  EXPECT_EQ(CopyTextReply(reply, sizeof reply, nullptr, &capacity), -3);
  EXPECT_EQ(capacity, 10u);
  // A reply without its NUL is ended in the buffer, cut by one byte when it fills the buffer.
  capacity = 3;
  EXPECT_EQ(CopyTextReply("abc", 3, buffer, &capacity), 2);
  EXPECT_STREQ(buffer, "ab");
  capacity = 8;
  EXPECT_EQ(CopyTextReply("abc", 3, buffer, &capacity), 3);
  EXPECT_STREQ(buffer, "abc");
}

TEST(ReplyText, DecimalRepliesReadTheLeadingNumber) {
  const struct {
    std::string reply;
    int number;
  } cases[] = {{"7", 7}, {"  12", 12}, {"3\t4", 3}, {"", 0}, {"abc", 0}, {"-5", -5}, {"4294967297", 2147483647}};
  for (const auto &c : cases) EXPECT_EQ(ReadDecimalReply(c.reply.c_str(), c.reply.size() + 1), c.number) << c.reply;
  const char unterminated[] = {'4', '2'};
  EXPECT_EQ(ReadDecimalReply(unterminated, sizeof unterminated), 42);
}

}  // namespace
