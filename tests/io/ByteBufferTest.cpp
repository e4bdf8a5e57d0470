#include "io/ByteBuffer.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(ByteBuffer, StartsEmpty)
{
    CByteBuffer buffer;
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetSize(), 0);
}

// Freeing gives the block back and forgets it: the next size, however small, gets a block of its
// own, and freeing again or destroying the buffer gives nothing back twice. The sanitizer build
// reports a block lost, used after freeing or freed twice.
TEST(ByteBuffer, FreeingEmptiesTheBufferForUseAgain)
{
    CByteBuffer buffer;
    ASSERT_TRUE(buffer.SetSize(16));
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 0);
    EXPECT_EQ(buffer.GetSize(), 0);

    ASSERT_TRUE(buffer.SetSize(4));
    EXPECT_NE(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetCapacity(), 4);
    EXPECT_EQ(buffer.GetSize(), 4);
    std::memcpy(buffer.GetData(), "abcd", 4);

    buffer.Free();
    buffer.Free();
    EXPECT_EQ(buffer.GetData(), nullptr);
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
