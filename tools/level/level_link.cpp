// SPDX-License-Identifier: GPL-3.0-or-later
// The link form of a level. A link's code is "L1" and then, in base64url,
// the length of what follows up to the check sum, and for each table (platforms, enemies, masks): how many records hold anything,
// and for each of those the slots skipped since the last one, a bit per field
// that differs from that record, and those differences; then a CRC-32 of all
// of it. Most of a level is empty slots and most fields repeat the record
// before, so a level of a few hundred things fits in a few hundred letters.
// Numbers are LEB128 varints; differences wrap around and are zigzagged.
#include "level_link.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "base/numbers.h"
#include "world/record_fields.h"
#include "world/world.h"

namespace {

// Turns the three level tables into a link's letters and back. Writing packs the tables, frames
// them with a length and a check sum, and spells the bytes as letters; reading undoes this from
// the outside in, and whatever it refuses comes back as a message, empty on success. Decoding
// fills tables held aside, and the real ones are replaced only when the whole link has passed. The
// packed bytes do not describe themselves, so table order, field order and slot counting must stay
// the same on both sides.
constexpr std::string_view link_form = "L1";

// A letter's position is its 6-bit value, so the order is part of the format.
constexpr std::string_view base64url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Built at compile time: each entry is what 8 single-bit steps of the reflected CRC-32 polynomial
// make of one byte value, which lets crc32 take a byte per step.
constexpr std::array<uint32_t, 256> crc_table = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Sums only the first count bytes, so the reader can check a link whose stored sum still sits at
// the end of the same vector.
uint32_t crc32(const std::vector<uint8_t>& bytes, std::size_t count)
{
    uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < count; ++i)
        c = crc_table[(c ^ bytes[i]) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

// Seven bits a byte, lowest first, with the top bit set while more follow: 300 becomes 0xac 0x02,
// and anything below 128 takes one byte.
void put_varint(std::vector<uint8_t>& out, uint32_t value)
{
    while (value >= 0x80) {
        out.push_back(static_cast<uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<uint8_t>(value));
}

// The same 32 bits read the other way (memcpy: the browser's library has no bit_cast).
template <typename To, typename From>
To same_bits(From from)
{
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Puts the sign in the lowest bit so that small differences either way stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. The shift is done unsigned because the top bit may be lost in it.
uint32_t zigzag(int32_t value)
{
    return (same_bits<uint32_t>(value) << 1) ^ (value < 0 ? 0xffffffffu : 0);
}

// The inverse of zigzag: for 3, the half is 1 and the odd bit gives a mask of all ones, so the
// result is -2.
int32_t unzigzag(uint32_t bits)
{
    return same_bits<int32_t>((bits >> 1) ^ (0u - (bits & 1)));
}

// Only the listed fields count: a record whose listed fields are all 0 is an empty slot to the
// packer, whatever else it may hold.
template <typename Record, std::size_t N>
bool holds_anything(const Record& record, const std::array<RecordField<Record>, N>& fields)
{
    for (const RecordField<Record>& field : fields)
        if (record.*field.member != 0)
            return true;
    return false;
}

template <typename Record, std::size_t Slots, std::size_t N>
void pack_table(std::vector<uint8_t>& out, const std::array<Record, Slots>& table,
                const std::array<RecordField<Record>, N>& fields)
{
    // The count goes out before the records, so the table is walked twice with the same test; both
    // walks must agree or the reader loses its place.
    uint32_t used = 0;
    for (std::size_t n = 1; n < Slots; ++n)
        used += holds_anything(table[n], fields);
    put_varint(out, used);
    // Starts out all zero, so the first record is stored as its plain values and its zero fields
    // cost only their bit.
    Record before{};
    std::size_t last = 0;
    for (std::size_t n = 1; n < Slots; ++n) {
        const Record& record = table[n];
        if (!holds_anything(record, fields))
            continue;
        // Counts the empty slots in between: with slots 1 and 4 in use, the numbers written are 0
        // and then 2.
        put_varint(out, static_cast<uint32_t>(n - last - 1));
        last = n;
        // One bit per field, rounded up to whole bytes: 9 fields take 2 bytes, and field 8 is the
        // lowest bit of the second.
        std::array<uint8_t, (N + 7) / 8> changed{};
        for (std::size_t f = 0; f < N; ++f)
            if (record.*fields[f].member != before.*fields[f].member)
                changed[f / 8] |= static_cast<uint8_t>(1u << (f % 8));
        out.insert(out.end(), changed.begin(), changed.end());
        // Must visit the fields in the same order and with the same test as the bits above, since
        // the reader matches each difference to the next set bit. A value going from 100 to 132 is
        // stored as zigzag(32) = 64, one byte.
        for (std::size_t f = 0; f < N; ++f)
            if (record.*fields[f].member != before.*fields[f].member)
                put_varint(out, zigzag(wrapping_sub(record.*fields[f].member, before.*fields[f].member)));
        before = record;
    }
}

// Reads the packed bytes back, refusing anything a packer never wrote.
class Unpacker {
public:
    explicit Unpacker(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}

    std::string problem;  // the first thing wrong, empty while all is well

    std::size_t position() const { return next_; }

    // A 32-bit number takes at most five bytes, and the fifth has room for 4 bits only (28 + 4 =
    // 32). The test on it also refuses a fifth byte that announces a sixth, so the loop ends by
    // returning from inside.
    std::optional<uint32_t> varint()
    {
        uint32_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::optional<uint8_t> b = byte();
            if (!b)
                return std::nullopt;
            if (shift == 28 && *b > 0x0f)
                return fail("the link is garbled: a number in it is too large");
            value |= static_cast<uint32_t>(*b & 0x7f) << shift;
            if ((*b & 0x80) == 0)
                return value;
        }
        return std::nullopt;
    }

    // The one place where the position moves, and it stops at the end, so the position never
    // passes the size.
    std::optional<uint8_t> byte()
    {
        if (next_ == bytes_.size()) {
            fail("the link is cut short: its level ends too soon");
            return std::nullopt;
        }
        return bytes_[next_++];
    }

    // Returning nullopt lets a caller report and leave in one statement, whatever optional it
    // returns; refuse does the same for bool.
    std::nullopt_t fail(const std::string& what)
    {
        refuse(what);
        return std::nullopt;
    }

    bool refuse(const std::string& what)
    {
        // The first problem is kept, since later ones may only follow from it.
        if (problem.empty())
            problem = what;
        return false;
    }

    // Mirrors pack_table step by step. On a refusal, the table passed in may already hold some
    // records, so callers must give it one they can throw away.
    template <typename Record, std::size_t Slots, std::size_t N>
    bool table(std::array<Record, Slots>& table, const std::array<RecordField<Record>, N>& fields, const char* name)
    {
        std::optional<uint32_t> used = varint();
        if (!used)
            return false;
        // Slot 0 holds no record, so a table has room for Slots - 1 of them.
        if (*used > Slots - 1)
            return refuse(std::string("the link is garbled: it holds more ") + name + " than a level has room for");
        Record before{};
        std::size_t last = 0;
        for (uint32_t i = 0; i < *used; ++i) {
            std::optional<uint32_t> skipped = varint();
            if (!skipped)
                return false;
            // Slot 0 is never used, so the last slot is Slots - 1.
            if (*skipped >= Slots - 1 - last)
                return refuse(std::string("the link is garbled: its ") + name + " run past the last slot");
            // The 1 added is the one the packer took off: after slot 1, a skip of 2 lands on slot
            // 4. The check above keeps last within the table; with 11 slots and last at 8, skips
            // of 0 and 1 fit and 2 is refused.
            last += *skipped + 1;
            std::array<uint8_t, (N + 7) / 8> changed{};
            for (uint8_t& bits : changed) {
                std::optional<uint8_t> b = byte();
                if (!b)
                    return false;
                bits = *b;
            }
            // Starts as a copy of the record before, so a field whose bit is clear keeps that
            // record's value.
            Record record = before;
            for (std::size_t f = 0; f < N; ++f) {
                if ((changed[f / 8] & (1u << (f % 8))) == 0)
                    continue;
                std::optional<uint32_t> difference = varint();
                if (!difference)
                    return false;
                // Wrapping addition undoes the packer's wrapping subtraction for the whole int32_t
                // range.
                record.*fields[f].member = wrapping_add(before.*fields[f].member, unzigzag(*difference));
            }
            table[last] = record;
            before = record;
        }
        return true;
    }

private:
    // A reference, not a copy: the vector must outlive the Unpacker and stay unchanged while it
    // reads.
    const std::vector<uint8_t>& bytes_;
    std::size_t next_ = 0;
};

std::string to_base64url(const std::vector<uint8_t>& bytes)
{
    std::string text;
    uint32_t bits = 0;
    int held = 0;
    for (uint8_t b : bytes) {
        // Old bits fall off the top of the word harmlessly: fewer than 6 are still waiting when a
        // byte comes in, so at most 13 matter.
        bits = (bits << 8) | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            text += base64url[(bits >> held) & 0x3f];
        }
    }
    // The 2 or 4 bits left over are filled up with zeros to a last letter, without any '='
    // padding: the single byte 0xff becomes "_w".
    if (held > 0)
        text += base64url[(bits << (6 - held)) & 0x3f];
    return text;
}

// The bytes of a base64url text, or what is wrong with it. clean_end tells
// whether the last letter's spare bits are 0, as the writer leaves them.
std::string from_base64url(std::string_view text, std::vector<uint8_t>& bytes, bool& clean_end)
{
    // Every letter is checked before decoding, so the find in the loop below cannot fail. A
    // character that does not print is shown as '?'.
    for (char c : text)
        if (base64url.find(c) == std::string_view::npos)
            return std::string("the link is garbled: '") + (c >= ' ' && c < 0x7f ? std::string(1, c) : "?")
                   + "' is not one of its letters";
    // One letter over a group of four carries 6 bits, too few for a byte, so no whole text has
    // that length.
    if (text.size() % 4 == 1)
        return "the link is cut short: it ends in the middle of a letter's bits";
    uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        bits = (bits << 6) | static_cast<uint32_t>(base64url.find(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<uint8_t>(bits >> held));
        }
    }
    // Several last letters decode to the same bytes: "_w" and "_x" both give 0xff, but "_x" leaves
    // a 1 in its spare bits and is not clean.
    clean_end = (bits & ((1u << held) - 1)) == 0;
    return {};
}

// A level decoded aside, so a bad link leaves the tables alone.
struct LinkedLevel {
    // One element more than the slot count because slot 0 is unused. The sizes must match the real
    // tables, which are assigned from these whole.
    std::array<Platform, platform_slots + 1> platforms{};
    std::array<Enemy, enemy_slots + 1> enemies{};
    std::array<Mask, mask_slots + 1> masks{};
};

constexpr std::size_t crc_bytes = 4;

}  // namespace

// Nothing in the bytes names the tables, so read_level_link must unpack them in this same order.
std::string level_link_code()
{
    std::vector<uint8_t> packed;
    pack_table(packed, platforms, platform_fields);
    pack_table(packed, enemies, enemy_fields);
    pack_table(packed, masks, mask_fields);
    return link_code_around(packed);
}

// Takes tables that are already packed and adds the frame around them: the length in front, the
// check sum behind, then the form's letters before the encoded text.
std::string link_code_around(const std::vector<uint8_t>& packed)
{
    std::vector<uint8_t> bytes;
    put_varint(bytes, static_cast<uint32_t>(packed.size()));
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    // Taken after the length is in and before the sum itself is added, so it covers the length and
    // the tables. Its bytes go out lowest first: 0x12345678 becomes 78 56 34 12.
    const uint32_t crc = crc32(bytes, bytes.size());
    for (std::size_t i = 0; i < crc_bytes; ++i)
        bytes.push_back(static_cast<uint8_t>(crc >> (8 * i)));
    return std::string(link_form) + to_base64url(bytes);
}

// True for a single word, blanks around it aside, that has a '#' anywhere or whose code starts
// with the form's letters. It does not decode, so read_level_link may still refuse the text.
bool looks_like_link(std::string_view text)
{
    const std::string_view code = link_code_of(text);
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, last - first + 1);
    if (text.find_first_of(" \t\r\n") != std::string_view::npos)
        return false;
    return text.find('#') != std::string_view::npos || code.starts_with(link_form);
}

// Takes what follows the last '#', or the whole text without one, so a bare code works as well as
// a full link: "page#L1abc" gives "L1abc". The result points into the caller's text and is valid
// only as long as that is.
std::string_view link_code_of(std::string_view link)
{
    if (std::size_t hash = link.rfind('#'); hash != std::string_view::npos)
        link.remove_prefix(hash + 1);
    constexpr std::string_view blanks = " \t\r\n";
    const std::size_t first = link.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return link.substr(first, link.find_last_not_of(blanks) - first + 1);
}

std::string read_level_link(std::string_view link)
{
    const std::string_view code = link_code_of(link);
    if (code.empty())
        return "the link holds no level: nothing follows its '#'";
    // Checked before decoding, so the limit also bounds the memory the bytes below can take.
    if (code.size() > link_code_limit)
        return "the link is too long: " + std::to_string(code.size()) + " letters after its '#', more than the "
               + std::to_string(link_code_limit) + " a level's link may hold";
    // The same first letter with another second one, such as "L2", is taken as a newer form. A
    // lone "L" is too short for this and falls to the next refusal.
    if (code.size() >= link_form.size() && code[0] == link_form[0] && code.substr(0, 2) != link_form)
        return "the link was made by a newer Ledgeshot (its form is '" + std::string(code.substr(0, 2))
               + "'; this one reads '" + std::string(link_form) + "')";
    if (!code.starts_with(link_form))
        return "this is not a Ledgeshot level link (its part after '#' starts with '" + std::string(link_form) + "')";

    std::vector<uint8_t> bytes;
    bool clean_end = false;
    if (std::string problem = from_base64url(code.substr(link_form.size()), bytes, clean_end); !problem.empty())
        return problem;
    // The length first tells a cut link from a garbled one; the check sum
    // then vouches for everything before it.
    Unpacker unpack(bytes);
    const std::optional<uint32_t> length = unpack.varint();
    if (!length)
        return unpack.problem;
    // Where the tables end and the check sum begins, counted from the first byte. With 10 bytes of
    // tables the length takes 1, so this is 11 and the whole link must be 15 bytes.
    const std::size_t packed = unpack.position() + *length;
    if (bytes.size() < packed + crc_bytes)
        return "the link is cut short: it holds " + std::to_string(bytes.size()) + " of its "
               + std::to_string(packed + crc_bytes) + " bytes";
    // Spare bits that are not 0 count as something extra too, so one level is not accepted under
    // several last letters.
    if (bytes.size() > packed + crc_bytes || !clean_end)
        return "the link is garbled: something follows its level";
    uint32_t stored = 0;
    for (std::size_t i = 0; i < crc_bytes; ++i)
        stored |= static_cast<uint32_t>(bytes[packed + i]) << (8 * i);
    if (stored != crc32(bytes, packed))
        return "the link is garbled: its check sum does not match its level";

    // On the heap, which keeps three full tables off the stack.
    auto level = std::make_unique<LinkedLevel>();
    // Stops at the first table that fails, and its reason is then waiting in unpack.problem.
    const bool whole = unpack.table(level->platforms, platform_fields, "platforms")
                       && unpack.table(level->enemies, enemy_fields, "enemies")
                       && unpack.table(level->masks, mask_fields, "masks");
    if (!whole)
        return unpack.problem;
    // The check sum bytes are still in the vector, so a table could read on into them without
    // running out; only this comparison shows that the tables ended where the length said.
    if (unpack.position() != packed)
        return "the link is garbled: its level is not the length it says";
    // Nothing can be refused from here on, so the three tables change together or not at all.
    platforms = level->platforms;
    enemies = level->enemies;
    masks = level->masks;
    // Has to follow the assignment, since the platforms were replaced directly here.
    note_platforms_written();
    return {};
}
