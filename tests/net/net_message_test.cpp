// The messages of a network game: every kind back from its bytes as it
// was, and the limits that keep a hostile peer from making the decoder
// allocate or read beyond the frame.

#include "net/net_message.h"

#include <gtest/gtest.h>

namespace cb {
namespace {

NetMessage Roundtrip(const NetMessage& m)
{
    const Bytes frame = EncodeNetMessage(m);
    FrameReader reader;
    reader.Append(frame.data(), frame.size());
    Bytes body;
    EXPECT_EQ(reader.Take(body), FrameReader::Next::Frame);
    NetMessage back;
    EXPECT_EQ(DecodeNetMessage(body.data(), body.size(), back), NetDecode::Ok);
    return back;
}

RecordEntry OrderEntry(int side, int unit, std::uint32_t hash)
{
    RecordEntry e;
    e.order.what = OrderKind::Move;
    e.order.side = side;
    e.order.unit = unit;
    e.order.cell = 40;
    e.hash = hash;
    return e;
}

TEST(NetMessage, EveryKindComesBackAsItWas)
{
    std::vector<NetMessage> all;
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.programVersion = "1.16.2";
    hello.gameId = 0x1234567890ull;
    hello.entriesHeld = 17;
    hello.lastHash = 0xDEADBEEF;
    all.push_back(hello);

    NetMessage welcome;
    welcome.type = NetType::Welcome;
    welcome.programVersion = "1.16.2";
    welcome.gameId = 99;
    welcome.battleFile = "cowpens.btl";
    welcome.battleTitle = "Cowpens";
    welcome.battleDigest[0] = 7;
    welcome.joinerSide = 2;
    welcome.first = 3;
    welcome.record.start = RecordStart::Battle;
    welcome.record.seed = 5;
    welcome.record.entries = {OrderEntry(1, 4, 11), OrderEntry(1, 5, 12)};
    RecordEntry end;
    end.kind = EntryKind::SegmentEnd;
    end.hash = 13;
    welcome.record.entries.push_back(end);
    welcome.counsel.attacking = {0, 1, 0};
    welcome.counsel.pctFire = 40;
    welcome.counsel.draws = 1234;
    welcome.stateHash = 0xFEEDull;
    all.push_back(welcome);

    NetMessage entries;
    entries.type = NetType::Entries;
    entries.first = 40;
    entries.entries = {OrderEntry(2, 9, 1), end};
    entries.hasHash = true;
    entries.stateHash = 77;
    all.push_back(entries);

    for (NetType t : {NetType::Refuse, NetType::Chat, NetType::Bye}) {
        NetMessage m;
        m.type = t;
        m.text = "Huzzah! \xC3\xA9";
        all.push_back(m);
    }
    NetMessage ready;
    ready.type = NetType::Ready;
    ready.stateHash = 5;
    all.push_back(ready);
    NetMessage differs;
    differs.type = NetType::Differs;
    differs.text = "The game differs after Tarleton's Ranged Fire.";
    all.push_back(differs);

    for (const NetMessage& m : all)
        EXPECT_EQ(Roundtrip(m), m) << static_cast<int>(m.type);
}

TEST(NetMessage, HostileFramesAreRefusedWithoutAllocating)
{
    // A length beyond any message is refused as soon as it is read.
    {
        FrameReader reader;
        const unsigned char huge[] = {0x7F, 0xFF, 0xFF, 0xFF};
        reader.Append(huge, sizeof huge);
        Bytes body;
        EXPECT_EQ(reader.Take(body), FrameReader::Next::TooLong);
        EXPECT_EQ(reader.buffered(), 0u);
    }
    // A chat line announced as a long frame is refused by its type.
    {
        FrameReader reader;
        const unsigned char longChat[] = {0x00, 0x10, 0x00, 0x00, 0x00, 0x01, static_cast<int>(NetType::Chat)};
        reader.Append(longChat, sizeof longChat);
        Bytes body;
        EXPECT_EQ(reader.Take(body), FrameReader::Next::TooLong);
    }
    // A frame cut in two waits for its second half.
    {
        NetMessage chat;
        chat.type = NetType::Chat;
        chat.text = "Fire!";
        const Bytes frame = EncodeNetMessage(chat);
        FrameReader reader;
        Bytes body;
        reader.Append(frame.data(), 5);
        EXPECT_EQ(reader.Take(body), FrameReader::Next::Wait);
        reader.Append(frame.data() + 5, frame.size() - 5);
        EXPECT_EQ(reader.Take(body), FrameReader::Next::Frame);
    }

    NetMessage entries;
    entries.type = NetType::Entries;
    entries.entries = {OrderEntry(1, 2, 3)};
    Bytes frame = EncodeNetMessage(entries);
    Bytes body(frame.begin() + 4, frame.end());
    NetMessage out;
    // The entry count (before the one 16-byte order) promises more than
    // the frame holds: a few more, or four thousand million.
    const std::size_t countAt = body.size() - 20;
    for (unsigned char fill : {0x00, 0xFF}) {
        Bytes lying = body;
        for (int i = 0; i < 4; ++i)
            lying[countAt + static_cast<std::size_t>(i)] = fill;
        lying[countAt + 3] = fill == 0 ? 2 : 0xFF;
        EXPECT_EQ(DecodeNetMessage(lying.data(), lying.size(), out), NetDecode::Damaged);
    }
    // Every cut is refused; so are trailing bytes and another protocol.
    for (std::size_t n = 0; n < body.size(); ++n)
        EXPECT_EQ(DecodeNetMessage(body.data(), n, out), NetDecode::Damaged) << n;
    Bytes longer = body;
    longer.push_back(0);
    EXPECT_EQ(DecodeNetMessage(longer.data(), longer.size(), out), NetDecode::Damaged);
    Bytes other = body;
    other[1] = 9;
    EXPECT_EQ(DecodeNetMessage(other.data(), other.size(), out), NetDecode::OtherVersion);
}

} // namespace
} // namespace cb
