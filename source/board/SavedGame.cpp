/*
 * Turns a saved game into bytes and back. The encoder writes head, cells and tail in file order;
 * the decoder first walks the cell flags to see that the size fits, then checks the parts as it
 * reads them and stops at the first bad value with a reason. Both run WalkTail, one with a writer
 * and one with a reader, so the order of the tail is defined once. Gem records are stored as raw
 * memory, which ties the format to the layout of CPieceLmx2.
 */
#include "source/board/SavedGame.h"

#include "NuzoAppFramework/core/Buffer.h"
#include "NuzoAppFramework/core/MTRand.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace Nuzo {

static_assert(std::endian::native == std::endian::little, "the file's numbers are the board's own bytes");

namespace {

// Version, 2 bytes of string length, the generator blob, then backdrop, level index and level at 4
// bytes each.
constexpr size_t kHeadSize = 4 + 2 + MTRand::kStateBlobSize + 12;
constexpr size_t kTailSize = 176;
constexpr size_t kRecordSize = sizeof(CPieceLmx2);
constexpr int kCells = kBoardCells * kBoardCells;
// Far beyond any level a player reaches; keeps every level value in range.
constexpr int32_t kMaxLevelIndex = 1000;
constexpr double kMaxMultiplier = 1e6;
constexpr double kMaxTargetValue = 1e9;
constexpr int kMaxAnimFrame = 1000;

static_assert(kHeadSize == 2518);
// Holds only for a gem record of 220 bytes: 2518 + 64 * 221 + 176 = 16838. Changing the size of
// CPieceLmx2 stops the build here instead of shifting every later field.
static_assert(kHeadSize + kCells * (1 + kRecordSize) + kTailSize == kFullSavedGameSize);

// Writes each field in file order.
class FieldWriter {
public:
    explicit FieldWriter(Buffer& out) : mOut(out) {}
    void Int(int32_t& v) { mOut.WriteLong(v); }
    void Bool(bool& v) { mOut.WriteBoolean(v); }
    void Float(float& v) { mOut.WriteBytes(&v, sizeof v); }
    void Double(double& v) { mOut.WriteBytes(&v, sizeof v); }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i)
            mOut.WriteByte(0);
    }

private:
    Buffer& mOut;
};

// Reads each field in file order; a bool byte other than 0 or 1 marks the
// file as damaged.
class FieldReader {
public:
    explicit FieldReader(const Buffer& in) : mIn(in) {}
    void Int(int32_t& v) { v = mIn.ReadLong(); }
    void Bool(bool& v) {
        uint8_t byte = mIn.ReadByte();
        // Stays set once a bad byte is seen, so a single test after the whole tail is enough.
        mBadBool = mBadBool || byte > 1;
        v = byte == 1;
    }
    void Float(float& v) { mIn.ReadBytes(&v, sizeof v); }
    void Double(double& v) { mIn.ReadBytes(&v, sizeof v); }
    void Reserved(int bytes) {
        for (int i = 0; i < bytes; ++i)
            mIn.ReadByte();
    }
    bool mBadBool = false;

private:
    const Buffer& mIn;
};

// Fields 7 to 45: everything after the cells.
template <class IO> void WalkTail(IO& io, SavedGame& g) {
    // The widths below, reserved bytes included, must add up to kTailSize (176), because the
    // decoder finds the tail by that size alone.
    io.Int(g.state);
    io.Bool(g.timedMode);
    io.Reserved(3);
    io.Bool(g.noMoveYet);
    io.Int(g.barPixels);
    io.Int(g.playSeconds);
    io.Int(g.idleTicks);
    io.Int(g.score);
    io.Double(g.pointMultiplier);
    io.Int(g.displayScore);
    io.Int(g.gemsCleared);
    io.Int(g.runsThisMove);
    io.Int(g.cascadeCount);
    io.Int(g.bestCascade);
    io.Int(g.bestMovePoints);
    io.Reserved(1);
    io.Int(g.hyperColor);
    io.Int(g.levelStartScore);
    io.Int(g.levelTarget);
    io.Int(g.nextLevelTarget);
    io.Double(g.barDrain);
    io.Double(g.drainSpeed);
    io.Double(g.drainAccel);
    io.Double(g.drainJerk);
    io.Reserved(8);
    io.Float(g.whirlpoolAngle);
    io.Double(g.transitionProgress);
    io.Reserved(1);
    io.Bool(g.powerTipShown);
    io.Bool(g.hyperTipShown);
    io.Double(g.actionTargetBase);
    io.Double(g.actionTargetStep);
    io.Reserved(12 + 1 + 6 + 4);
    io.Int(g.powerGemsMade);
    io.Int(g.hyperCubesMade);
}

bool IsCellColor(int color) { return IsGemColor(color) || color == kHyperCubeColor; }

bool Finite(double v) { return std::isfinite(v); }

bool InRange(double v, double low, double high) { return Finite(v) && v >= low && v <= high; }

uint32_t Word(const std::string& blob, size_t index) {
    uint32_t w = 0;
    // Copied rather than read through a cast pointer, since the string's bytes need not be aligned
    // for a 32-bit read.
    std::memcpy(&w, blob.data() + index * 4, 4);
    return w;
}

bool GeneratorStateUsable(const std::string& blob, std::string& why) {
    const uint32_t index = Word(blob, 0);
    // Word 0 is the position, with N itself allowed; the N words after it are the state.
    if (index > static_cast<uint32_t>(MTRand::N)) {
        why = "generator index out of range";
        return false;
    }
    // A Mersenne Twister whose state is all zero produces nothing but zeros, so at least one word
    // must differ.
    for (size_t i = 1; i <= static_cast<size_t>(MTRand::N); ++i)
        if (Word(blob, i) != 0)
            return true;
    why = "generator state is all zero";
    return false;
}

// The bytes of a gem record as stored, checked before they become a gem:
// its bool bytes must be 0 or 1 to be read as bools at all.
bool GemRecordUsable(const uint8_t* bytes, int col, int row, CPieceLmx2& gem, std::string& why) {
    // Byte positions of the record's bool members. They must follow the layout of CPieceLmx2: a
    // bool added or moved there has to be added or moved here too.
    static constexpr size_t kBoolOffsets[] = {44, 112, 140, 156};
    for (size_t offset : kBoolOffsets) {
        if (bytes[offset] > 1) {
            why = "gem flag byte out of range";
            return false;
        }
    }
    // The cast to void* tells the compiler that overwriting a class object with raw bytes is
    // intended. The gem is already changed when a later check refuses it.
    std::memcpy(static_cast<void*>(&gem), bytes, kRecordSize);
    if (!IsCellColor(gem.mColor) || !IsCellColor(gem.mOldColor)) {
        why = "gem colour out of range";
        return false;
    }
    // The record repeats its own place, which must agree with its position in the file: cell 10
    // has to say column 2, row 1.
    if (gem.mCol != col || gem.mRow != row) {
        why = "gem outside its cell";
        return false;
    }
    const bool countsUsable = gem.mHyperState >= 0 && gem.mHyperState <= 2 && gem.mAnimFrame >= 0 &&
                              gem.mAnimFrame < kMaxAnimFrame && gem.mHintTicks >= 0 && gem.mHintFrame >= 0 &&
                              gem.mClearTimer >= 0 && gem.mDetonateTimer >= 0 && gem.mHyperDelay >= 0;
    if (!countsUsable) {
        why = "gem counter out of range";
        return false;
    }
    bool finite = Finite(gem.mX) && Finite(gem.mY) && Finite(gem.mZ) && Finite(gem.mVelX) &&
                  Finite(gem.mFallVelocity) && Finite(gem.mVelZ) && Finite(gem.mElectricCharge) &&
                  Finite(gem.mGlowValue) && Finite(gem.mGlowPhase) && Finite(gem.mHyperCharge);
    for (float light : gem.mLight)
        finite = finite && Finite(light);
    if (!finite) {
        why = "gem number not finite";
        return false;
    }
    return true;
}

bool KnownState(int32_t state) { return (state >= 0 && state <= 9) || state == 11 || state == 13; }

bool TailUsable(const SavedGame& g, int mode, std::string& why) {
    struct Check {
        bool ok;
        const char* what;
    };
    // Building the table evaluates every condition; the loop then reports the first that failed,
    // so the order here decides which reason is given. The timed flag must be set for mode 1 and
    // clear for the other modes.
    const Check checks[] = {
        {KnownState(g.state), "unknown game state"},
        {g.timedMode == (mode == 1), "timed flag does not match the mode"},
        {g.playSeconds >= 0 && g.idleTicks >= 0, "negative time"},
        {g.score >= 0 && g.displayScore >= 0, "negative score"},
        {InRange(g.pointMultiplier, 1e-9, kMaxMultiplier), "multiplier out of range"},
        {g.gemsCleared >= 0 && g.runsThisMove >= 0 && g.cascadeCount >= 0 && g.bestCascade >= 0 &&
             g.bestMovePoints >= 0 && g.powerGemsMade >= 0 && g.hyperCubesMade >= 0,
         "negative statistic"},
        {IsGemColor(g.hyperColor), "hyper cube colour out of range"},
        {g.levelStartScore >= 0 && g.levelTarget > g.levelStartScore && g.nextLevelTarget >= 0,
         "level targets out of order"},
        {InRange(g.barDrain, 0, kMaxTargetValue) && InRange(g.drainSpeed, 0, kMaxTargetValue) &&
             InRange(g.drainAccel, 0, kMaxTargetValue) && InRange(g.drainJerk, 0, kMaxTargetValue),
         "drain out of range"},
        {InRange(g.actionTargetBase, 0, kMaxTargetValue) && InRange(g.actionTargetStep, 0, kMaxTargetValue),
         "action targets out of range"},
        {Finite(g.whirlpoolAngle) && InRange(g.transitionProgress, 0, 1), "transition out of range"},
    };
    for (const Check& check : checks) {
        if (!check.ok) {
            why = check.what;
            return false;
        }
    }
    return true;
}

// Walks the cell flags to find where the cells end; 0 when a flag is not 0
// or 1 or the cells run past the end.
size_t CellsEnd(const uint8_t* data, size_t size) {
    size_t at = kHeadSize;
    for (int cell = 0; cell < kCells; ++cell) {
        // The bound is tested first, so the flag read is inside the data. Only flags are bounded
        // here: a last record that runs past the end gives a result beyond size, which the
        // caller's exact comparison refuses.
        if (at >= size || data[at] > 1)
            return 0;
        at += 1 + (data[at] == 1 ? kRecordSize : 0);
    }
    return at;
}

} // namespace

std::vector<uint8_t> EncodeSavedGame(const SavedGame& game) {
    // A copy, because the writer takes the same non-const references as the reader so that
    // WalkTail can serve both.
    SavedGame g = game;
    Buffer out;
    FieldWriter writer(out);
    writer.Int(g.version);
    out.WriteString(g.randState);
    writer.Int(g.backdropIndex);
    writer.Int(g.levelIndex);
    writer.Int(g.level);
    for (int cell = 0; cell < kCells; ++cell) {
        const size_t i = static_cast<size_t>(cell);
        out.WriteByte(g.hasGem[i] ? 1 : 0);
        // An empty cell costs only its flag byte, so files range from 2758 bytes with no gems to
        // 16838 with all 64.
        if (g.hasGem[i])
            out.WriteBytes(&g.gems[i], static_cast<int32_t>(kRecordSize));
    }
    WalkTail(writer, g);
    const uint8_t* bytes = out.GetDataPtr();
    return std::vector<uint8_t>(bytes, bytes + out.GetDataLen());
}

bool DecodeSavedGame(const uint8_t* data, size_t size, int mode, SavedGame& game, std::string& why) {
    // The head must be complete before the flags behind it can be walked. Once the size matches
    // exactly, the cell and tail offsets used below stay inside the data.
    const size_t cellsEnd = size >= kHeadSize ? CellsEnd(data, size) : 0;
    if (cellsEnd == 0 || size != cellsEnd + kTailSize) {
        why = "file size does not match its cells";
        return false;
    }
    Buffer in;
    // The size is at most 16838 by now, so the narrowing cast loses nothing.
    in.SetData(data, static_cast<int32_t>(size));
    FieldReader reader(in);
    reader.Int(game.version);
    if (game.version != SAVED_GAME_VERSION) {
        why = "unknown version";
        return false;
    }
    game.randState = in.ReadString();
    // The length comes from the file. Any other length would let Word read past the blob, and the
    // cells would no longer start at kHeadSize.
    if (game.randState.size() != MTRand::kStateBlobSize) {
        why = "generator state of the wrong length";
        return false;
    }
    if (!GeneratorStateUsable(game.randState, why))
        return false;
    reader.Int(game.backdropIndex);
    reader.Int(game.levelIndex);
    reader.Int(game.level);
    if (game.backdropIndex < 0 || game.backdropIndex > 11) {
        why = "backdrop out of range";
        return false;
    }
    if (game.levelIndex < 0 || game.levelIndex > kMaxLevelIndex || game.level < 0 ||
        game.level > kMaxLevelIndex + 1) {
        why = "level out of range";
        return false;
    }
    // The cells are read straight from the data by offset, not through the reader, so that gem
    // records can be checked as raw bytes.
    size_t at = kHeadSize;
    for (int cell = 0; cell < kCells; ++cell) {
        const size_t i = static_cast<size_t>(cell);
        game.hasGem[i] = data[at] == 1;
        at += 1;
        // The gem of an empty cell keeps whatever the caller's record held; only hasGem tells
        // whether it counts.
        if (!game.hasGem[i])
            continue;
        if (!GemRecordUsable(data + at, cell % kBoardCells, cell / kBoardCells, game.gems[i], why))
            return false;
        at += kRecordSize;
    }
    // The reader refers to this buffer, so pointing the buffer at the tail moves the reader past
    // the cells it never consumed.
    in.SetData(data + at, static_cast<int32_t>(kTailSize));
    in.SeekFront();
    WalkTail(reader, game);
    if (reader.mBadBool) {
        why = "flag byte out of range";
        return false;
    }
    return TailUsable(game, mode, why);
}

} // namespace Nuzo
