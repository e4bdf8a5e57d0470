#include "io/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ByteBuffer, StartsEmptyAndFreesToEmpty)
{
    CByteBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetSize(), 0);

    ASSERT_TRUE(buffer.SetSize(16));
    EXPECT_TRUE(buffer.Free());
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(ByteBuffer, ShrinkingKeepsTheBlockAndItsBytes)
{
    CByteBuffer buffer;
    ASSERT_TRUE(buffer.SetSize(8));
    std::memcpy(buffer.GetData(), "abcdefgh", 8);
    std::uint8_t* block = buffer.GetData();

    ASSERT_TRUE(buffer.SetSize(3));
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetCapacity(), 8);
    EXPECT_EQ(buffer.GetSize(), 3);
    EXPECT_EQ(std::memcmp(buffer.GetData(), "abcdefgh", 8), 0);

    // Growing back within the capacity is shrinking's twin: nothing is reallocated.
    ASSERT_TRUE(buffer.SetSize(8));
    EXPECT_EQ(buffer.GetData(), block);
}

TEST(ByteBuffer, GrowingObtainsABlockOfExactlyTheNewSize)
{
    CByteBuffer buffer;
    ASSERT_TRUE(buffer.SetSize(4));
    ASSERT_TRUE(buffer.SetSize(4096));
    EXPECT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 4096);
    EXPECT_EQ(buffer.GetSize(), 4096);
}

TEST(ByteBuffer, ReserveKeepsTheSizeAndIgnoresSmallerRequests)
{
    CByteBuffer buffer;
    ASSERT_TRUE(buffer.SetSize(10));
    std::uint8_t* block = buffer.GetData();
    EXPECT_TRUE(buffer.Reserve(5));
    EXPECT_EQ(buffer.GetData(), block);
    EXPECT_EQ(buffer.GetCapacity(), 10);

    EXPECT_TRUE(buffer.Reserve(100));
    EXPECT_EQ(buffer.GetCapacity(), 100);
    EXPECT_EQ(buffer.GetSize(), 10);
}
