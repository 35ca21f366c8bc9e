/*
 * Builds the list of effect recipes once and hands out the same list afterwards. Small helpers
 * turn musical shapes such as arpeggios, chords, sweeps and blasts into lists of Partial values;
 * Build puts them under an identifier, derives the file stem from it and returns one SoundSpec for
 * each. No audio is computed here: WriteSounds later passes the partials to Mix. It also counts
 * its noise seeds up along this list, so inserting, removing or moving an entry changes the noise
 * of the effects after it.
 */
#include "tools/assetgen/audio/SoundCatalogue.h"

#include <cctype>

namespace AssetGen {
namespace {

using Parts = std::vector<Partial>;

// Both frequencies have to be above zero, since Render divides by the first and raises their ratio
// to a power. The default decay of 4 lets the level fall to exp(-4), about 2 percent of the gain,
// by the end.
Partial Tone(Wave wave, double start, double length, double from, double to, double gain, double decay = 4) {
    return Partial{wave, start, length, from, to, gain, decay};
}

// A note of a MIDI number, its pitch held.
Partial Note(Wave wave, double start, double length, double note, double gain, double decay = 4) {
    // Equal end frequencies make the sweep ratio 1, so Render holds the pitch.
    return Tone(wave, start, length, NoteHz(note), NoteHz(note), gain, decay);
}

// Takes the first list by value so that it can be extended and returned. Start times are not
// shifted: both lists count from the start of the effect, so a part meant to follow another
// carries its own offset. In SOUND_LEVEL_COMPLETE the last arpeggio note starts at 0.24 s and the
// chord at 0.36 s, one step later.
Parts Join(Parts a, const Parts& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Notes one after another, each with a soft octave above it.
Parts Arpeggio(const std::vector<double>& notes, double start, double step, double length, Wave wave, double gain) {
    Parts parts;
    // A length above the step makes neighbours overlap. SOUND_MAIN_GAME_START has five notes 0.09
    // s apart and 0.3 s long, so the last starts at 0.36 s and the effect ends at 0.66 s.
    for (size_t i = 0; i < notes.size(); ++i) {
        parts.push_back(Note(wave, start + step * i, length, notes[i], gain));
        // Twelve semitones double the frequency. The octave is a sine whatever wave the note has.
        parts.push_back(Note(Wave::Sine, start + step * i, length, notes[i] + 12, gain * 0.3));
    }
    return parts;
}

// Notes sounding together.
Parts Chord(const std::vector<double>& notes, double start, double length, Wave wave, double gain, double decay) {
    Parts parts;
    // Gains add up where the waves line up, so a chord of many notes needs a smaller gain for
    // each. Four square notes at 0.2, as in SOUND_GO, can reach 4 * 0.2 * 0.7 = 0.56; a peak above
    // 0.9 would make Mix turn the whole effect down.
    for (double note : notes)
        parts.push_back(Note(wave, start, length, note, gain, decay));
    return parts;
}

// Rumbling noise that darkens, with a falling thump under it.
Parts Blast(double length, double bright, double gain) {
    // For noise the two frequencies are low-pass corners, so the fall from bright to 150 Hz takes
    // the treble away. With a length of 0.9 s the sine slides from 110 to 40 Hz in 0.63 s and the
    // noise goes on alone.
    return {Tone(Wave::Noise, 0, length, bright, 150, gain, 3), Tone(Wave::Sine, 0, length * 0.7, 110, 40, gain, 3)};
}

// High glittering partials, slightly apart in time and pitch.
Parts Shimmer(double start, double length, double base, int count, double gain) {
    Parts parts;
    // Integer division groups the partials in fours: five semitones between neighbours, and each
    // group twelve above the previous one. Base 84 gives 84, 89, 94, 99 and then 96, 101, so the
    // pitch steps back at a new group. The staggered starts mean that count also lengthens the
    // sound: eight partials of 0.9 s last 1.18 s.
    for (int i = 0; i < count; ++i)
        parts.push_back(Note(Wave::Sine, start + 0.04 * i, length, base + 5 * (i % 4) + 12 * (i / 4), gain, 5));
    return parts;
}

// A rising then falling sweep, like a small creature's call.
Parts Call(double start, double low, double high, double length, double gain) {
    // The second tone starts where the first ends, at the same pitch. Call(0, 500, 900, 0.18,
    // 0.35) rises to 900 Hz in 0.072 s, then falls to 450 Hz in 0.108 s. Both tones have their own
    // fades, so the level dips briefly at the turn.
    return {Tone(Wave::Triangle, start, length * 0.4, low, high, gain, 0.5),
            Tone(Wave::Triangle, start + length * 0.4, length * 0.6, high, low * 0.9, gain, 2)};
}

// SOUND_GEM_HIT becomes gem_hit. The prefix is cut by length without a check, so an identifier has
// to start with those six characters; substr throws std::out_of_range on a shorter one.
std::string StemOf(const std::string& id) {
    std::string stem = id.substr(6); // after "SOUND_"
    // The cast to unsigned char matters because std::tolower is undefined for negative values
    // other than EOF, which a plain char may hold.
    for (char& c : stem)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return stem;
}

// Collects pairs of identifier and partials first, the fixed ones and then the numbered families,
// and converts them at the end so that the stem is derived in one place. Identifiers must differ:
// two equal ones would give the same stem and so the same output path.
std::vector<SoundSpec> Build() {
    // Within an entry the order of noise partials counts as well, because Mix draws them from one
    // generator in turn.
    std::vector<std::pair<std::string, Parts>> sounds = {
        // Board moves.
        {"SOUND_BAD", {Tone(Wave::Square, 0, 0.12, 220, 200, 0.4, 1), Tone(Wave::Square, 0.13, 0.16, 185, 160, 0.4, 2)}},
        {"SOUND_GEM_HIT", {Tone(Wave::Triangle, 0, 0.08, 900, 600, 0.5, 5), Tone(Wave::Noise, 0, 0.03, 4000, 2000, 0.2, 6)}},
        {"SOUND_CLICK", {Tone(Wave::Sine, 0, 0.035, 1600, 1400, 0.5, 6), Tone(Wave::Noise, 0, 0.012, 6000, 6000, 0.25, 4)}},
        {"SOUND_SELECT", {Note(Wave::Sine, 0, 0.09, 84, 0.45, 5), Note(Wave::Sine, 0.03, 0.09, 91, 0.3, 5)}},
        {"SOUND_MULTISHOT", Arpeggio({76, 79, 83, 88}, 0, 0.05, 0.08, Wave::Saw, 0.3)},
        {"SOUND_GO", Chord({72, 76, 79, 84}, 0, 0.45, Wave::Square, 0.2, 3)},
        {"SOUND_ONEMINUTE", Join({Note(Wave::Sine, 0, 0.35, 79, 0.5, 3)}, {Note(Wave::Sine, 0.3, 0.5, 84, 0.5, 3)})},
        {"SOUND_MAIN_GAME_START", Arpeggio({60, 64, 67, 72, 76}, 0, 0.09, 0.3, Wave::Triangle, 0.4)},
        {"SOUND_MAIN_MOUSEOVER", {Tone(Wave::Sine, 0, 0.05, 1200, 1300, 0.3, 4)}},
        {"SOUND_BOMB_EXPLODE", Blast(0.9, 3000, 0.7)},
        {"SOUND_TRANSFER_BIG", {Tone(Wave::Sine, 0, 0.5, 300, 1400, 0.4, 1), Tone(Wave::Noise, 0, 0.5, 800, 5000, 0.25, 2)}},
        {"SOUND_TRANSFER", {Tone(Wave::Sine, 0, 0.3, 400, 1000, 0.4, 1.5)}},
        // Special gems and effects.
        {"SOUND_HYPERGEM_CREATE", Join({Tone(Wave::Saw, 0, 0.7, 200, 800, 0.2, 1)}, Shimmer(0.1, 0.6, 84, 6, 0.15))},
        {"SOUND_HYPERGEM_DESTROYED", {Tone(Wave::Saw, 0, 0.7, 2000, 150, 0.35, 2), Tone(Wave::Noise, 0, 0.6, 5000, 300, 0.3, 3)}},
        {"SOUND_EXPLODE", Blast(0.55, 4000, 0.6)},
        {"SOUND_TIME_UP", Arpeggio({67, 64, 60}, 0, 0.18, 0.3, Wave::Square, 0.3)},
        {"SOUND_WARNING", {Note(Wave::Square, 0, 0.1, 81, 0.35, 0.5), Note(Wave::Square, 0.16, 0.1, 81, 0.35, 0.5)}},
        {"SOUND_WHIRLPOOL_START", {Tone(Wave::Sine, 0, 0.8, 200, 900, 0.4, 0.5), Tone(Wave::Noise, 0, 0.8, 500, 3000, 0.2, 1)}},
        {"SOUND_WHIRLPOOL_END", {Tone(Wave::Sine, 0, 0.7, 900, 180, 0.4, 1.5), Tone(Wave::Noise, 0, 0.7, 3000, 400, 0.2, 2)}},
        // Praise after big cascades: brighter chimes the better the play.
        {"SOUND_GOOD", Arpeggio({72, 79}, 0, 0.1, 0.4, Wave::Sine, 0.45)},
        {"SOUND_EXCELLENT", Arpeggio({72, 76, 79}, 0, 0.09, 0.45, Wave::Sine, 0.4)},
        {"SOUND_INCREDIBLE", Join(Arpeggio({72, 76, 79, 84}, 0, 0.08, 0.5, Wave::Sine, 0.35), Shimmer(0.3, 0.5, 96, 4, 0.1))},
        {"SOUND_ELECTRO_START", {Tone(Wave::Saw, 0, 0.35, 110, 130, 0.35, 1), Tone(Wave::Noise, 0, 0.35, 6000, 6000, 0.15, 1)}},
        {"SOUND_ELECTRO_PATH", {Tone(Wave::Noise, 0, 0.2, 8000, 5000, 0.3, 3), Tone(Wave::Square, 0, 0.1, 2000, 1800, 0.15, 4)}},
        {"SOUND_ELECTRO_EXPLODE", {Tone(Wave::Saw, 0, 0.6, 800, 90, 0.35, 2), Tone(Wave::Noise, 0, 0.6, 7000, 500, 0.35, 3)}},
        {"SOUND_NO_MORE_MOVES", Arpeggio({64, 63, 60}, 0, 0.25, 0.4, Wave::Triangle, 0.4)},
        {"SOUND_GAME_OVER", Arpeggio({67, 63, 60, 55}, 0, 0.3, 0.6, Wave::Triangle, 0.4)},
        {"SOUND_LEVEL_COMPLETE", Join(Arpeggio({60, 64, 67}, 0, 0.12, 0.25, Wave::Square, 0.2),
                                      Chord({72, 76, 79}, 0.36, 0.8, Wave::Triangle, 0.3, 2))},
        {"SOUND_BURNING_SPEED", {Tone(Wave::Noise, 0, 0.8, 600, 2500, 0.45, 1), Tone(Wave::Saw, 0, 0.8, 150, 400, 0.2, 1)}},
        {"SOUND_LIGHTNING_MAKE", {Tone(Wave::Noise, 0, 0.3, 9000, 3000, 0.35, 3), Tone(Wave::Sine, 0, 0.3, 3000, 900, 0.3, 3)}},
        {"SOUND_MULTIPLIER_MAKE", Arpeggio({79, 86}, 0, 0.08, 0.2, Wave::Square, 0.25)},
        {"SOUND_MULTIPLIER_TRIGGER", Arpeggio({79, 83, 86}, 0, 0.06, 0.18, Wave::Square, 0.25)},
        {"SOUND_COIN_CREATED", {Note(Wave::Square, 0, 0.07, 83, 0.25, 0.5), Note(Wave::Square, 0.07, 0.3, 88, 0.25, 3)}},
        {"SOUND_COIN_CASHED", Join({Note(Wave::Square, 0, 0.06, 83, 0.25, 0.5), Note(Wave::Square, 0.06, 0.2, 88, 0.25, 3)},
                                   {Note(Wave::Sine, 0.15, 0.4, 95, 0.3, 4)})},
        {"SOUND_DETONATE_SUCCESS", Blast(0.7, 3500, 0.65)},
        {"SOUND_DETONATE_FAILED", {Tone(Wave::Noise, 0, 0.25, 2000, 300, 0.3, 4), Tone(Wave::Sine, 0, 0.3, 400, 150, 0.3, 2)}},
        {"SOUND_VOICE_BONUSSECONDS", Arpeggio({72, 74, 76, 79, 84}, 0, 0.07, 0.3, Wave::Sine, 0.4)},
        // Loops: held level, no decay, so the loop point does not pulse.
        {"SOUND_FLAMELOOP", {Tone(Wave::Noise, 0, 1.0, 900, 900, 0.4, 0), Tone(Wave::Noise, 0, 1.0, 250, 250, 0.4, 0)}},
        // The boost shelves and the coin store.
        {"SOUND_BOOST_BOUGHT", Join({Tone(Wave::Noise, 0, 0.05, 5000, 5000, 0.2, 4)}, Arpeggio({84, 91}, 0.03, 0.1, 0.3, Wave::Sine, 0.4))},
        {"SOUND_BOOST_SOLD", Arpeggio({91, 84}, 0, 0.1, 0.3, Wave::Sine, 0.4)},
        {"SOUND_BOOST_BAD_CLICK", {Tone(Wave::Square, 0, 0.15, 140, 120, 0.35, 2)}},
        {"SOUND_AUTORENEW_MULT1", {Tone(Wave::Sine, 0, 0.15, 700, 1100, 0.35, 2)}},
        // The cats' board effects.
        {"SOUND_LC_4CATSIN", Join(Join(Call(0, 500, 900, 0.18, 0.35), Call(0.15, 560, 1000, 0.18, 0.35)),
                                  Join(Call(0.3, 620, 1100, 0.18, 0.35), Call(0.45, 700, 1250, 0.18, 0.35)))},
        {"SOUND_LC_4CATSOUT", Join(Join(Call(0, 700, 1250, 0.18, 0.35), Call(0.15, 620, 1100, 0.18, 0.35)),
                                   Join(Call(0.3, 560, 1000, 0.18, 0.35), Call(0.45, 500, 900, 0.18, 0.35)))},
        {"SOUND_LC_CANCEL", Arpeggio({72, 67}, 0, 0.1, 0.2, Wave::Triangle, 0.4)},
        {"SOUND_LC_HARVEST", Join(Arpeggio({72, 76, 79, 84}, 0, 0.06, 0.25, Wave::Triangle, 0.3), Shimmer(0.2, 0.5, 91, 4, 0.12))},
        {"SOUND_LC_LASEREXPLODE", {Tone(Wave::Noise, 0, 0.5, 6000, 400, 0.5, 3), Tone(Wave::Square, 0, 0.3, 1200, 200, 0.2, 3)}},
        {"SOUND_LC_LASERSHOT", {Tone(Wave::Square, 0, 0.25, 1800, 300, 0.3, 2)}},
        {"SOUND_LC_MINICAT_01", Call(0, 600, 950, 0.3, 0.4)},
        {"SOUND_LC_MINICAT_02", Call(0, 700, 1150, 0.28, 0.4)},
        {"SOUND_LC_MINICAT_03", Call(0, 800, 1350, 0.26, 0.4)},
        {"SOUND_LC_RECEIVE", Arpeggio({79, 84, 88}, 0, 0.07, 0.3, Wave::Sine, 0.4)},
        {"SOUND_LC_SPINDOWN", {Tone(Wave::Saw, 0, 1.0, 800, 100, 0.3, 1.5)}},
        {"SOUND_LC_SPININTRO", {Tone(Wave::Saw, 0, 0.3, 200, 400, 0.3, 1), Tone(Wave::Noise, 0.28, 0.04, 5000, 5000, 0.3, 4)}},
        {"SOUND_LC_SPINUP", {Tone(Wave::Saw, 0, 1.0, 100, 800, 0.3, 0.5)}},
        // The rare gems.
        {"SOUND_DAROZIDIR_APPEARS", Shimmer(0, 0.9, 84, 8, 0.12)},
        {"SOUND_DAROZIDIR_HARVEST", Join(Arpeggio({67, 72, 76, 79, 84}, 0, 0.08, 0.4, Wave::Triangle, 0.3), Shimmer(0.35, 0.6, 96, 4, 0.1))},
        {"SOUND_VEVAREZ_BABY", Join(Call(0, 1500, 2400, 0.12, 0.3), Call(0.14, 1600, 2600, 0.12, 0.3))},
        {"SOUND_VEVAREZ_CATCH", Arpeggio({76, 83}, 0, 0.07, 0.2, Wave::Triangle, 0.4)},
        {"SOUND_VEVAREZ_FIREBALL", {Tone(Wave::Noise, 0, 0.6, 300, 2500, 0.5, 1), Tone(Wave::Sine, 0, 0.6, 90, 60, 0.3, 2)}},
        {"SOUND_VEVAREZ_FLARE", {Tone(Wave::Noise, 0, 0.35, 9000, 4000, 0.45, 3), Tone(Wave::Sine, 0, 0.35, 2500, 3500, 0.15, 3)}},
        {"SOUND_VEVAREZ_GEM_DROP", {Tone(Wave::Triangle, 0, 0.15, 600, 300, 0.45, 3), Tone(Wave::Noise, 0.12, 0.03, 4000, 4000, 0.2, 4)}},
        {"SOUND_VEVAREZ_HARVEST", Join(Arpeggio({65, 69, 72}, 0, 0.1, 0.25, Wave::Square, 0.2), Chord({77, 81, 84}, 0.3, 0.7, Wave::Triangle, 0.3, 2))},
        {"SOUND_VEVAREZ_IMPACT", {Tone(Wave::Sine, 0, 0.4, 120, 45, 0.6, 3), Tone(Wave::Noise, 0, 0.2, 2500, 300, 0.35, 4)}},
        {"SOUND_VEVAREZ_WINK", {Tone(Wave::Sine, 0, 0.1, 1500, 2600, 0.35, 2)}},
        {"SOUND_PRISTIGE_FULL", Join(Chord({60, 67, 72, 76, 79}, 0, 1.2, Wave::Triangle, 0.2, 2), Shimmer(0.1, 0.9, 96, 6, 0.08))},
    };
    // Cascade steps: each further chain step a whole tone higher.
    for (int i = 1; i <= 6; ++i) {
        // Step 1 plays 72, 76, 79 and step 6 plays 82, 86, 89; the offsets 4 and 7 keep it a major
        // chord.
        const double root = 70 + 2 * i;
        sounds.push_back({"SOUND_COMBO_" + std::to_string(i), Arpeggio({root, root + 4, root + 7}, 0, 0.05, 0.25, Wave::Triangle, 0.35)});
    }
    // The speed bonus: a blip a semitone higher for every level.
    for (int i = 1; i <= 9; ++i) {
        // Level 1 plays 77 and level 9 plays 85, with a sine an octave higher entering 0.04 s
        // later.
        const double note = 76 + i;
        sounds.push_back({"SOUND_SPEED_" + std::to_string(i),
                          {Note(Wave::Square, 0, 0.12, note, 0.25, 3), Note(Wave::Sine, 0.04, 0.15, note + 12, 0.2, 4)}});
    }
    // The scramble boost: a burst of quick notes jumping about the scale.
    Parts scramble;
    static constexpr double kScramble[] = {72, 79, 76, 84, 74, 81, 77, 86, 72, 88};
    // The bound has to match the number of entries in the table. Notes last 0.06 s, so neighbours
    // overlap by 0.015 s and the burst ends at 0.405 + 0.06 = 0.465 s.
    for (int i = 0; i < 10; ++i)
        scramble.push_back(Note(Wave::Square, 0.045 * i, 0.06, kScramble[i], 0.2, 3));
    sounds.push_back({"SOUND_SCRAMBLE", scramble});

    std::vector<SoundSpec> specs;
    // The identifier is copied, since StemOf reads it in the same braces, while the partials are
    // moved out; the working list is not used again.
    for (auto& [id, parts] : sounds)
        specs.push_back({id, StemOf(id), std::move(parts)});
    return specs;
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. C++ initialises a local static once even when several threads arrive together.
const std::vector<SoundSpec>& SoundCatalogue() {
    static const std::vector<SoundSpec> specs = Build();
    return specs;
}

} // namespace AssetGen
