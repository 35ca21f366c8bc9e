/*
 * Turns a feed variant and a set of ready-made values into the dialog's parameter list and a
 * tracking URL. Each story function copies the variant, replaces the placeholders in the copy and
 * hands it to DialogParams, which puts the fields in their fixed order. The variant passed in is
 * never changed. Apart from the random device behind the token, nothing here keeps state between
 * calls.
 */
#include "source/online/feed/FeedPost.h"

#include "NuzoAppFramework/util/StringFormat.h"

#include <random>

namespace Nuzo {

namespace {

// The dialog's list ends at the first missing value: with no link only the
// application id goes out.
FeedDialogParams DialogParams(const std::string& apiKey, const FeedVariant& variant, const std::string& link,
                              const std::string& caption, const std::string& actions, bool touch) {
    FeedDialogParams params{{"app_id", apiKey}};
    const std::pair<const char*, const std::string*> fields[] = {
        {"link", &link},         {"picture", &variant.mPicture},         {"name", &variant.mName},
        {"caption", &caption},   {"description", &variant.mDescription}, {"actions", &actions},
    };
    for (const auto& [key, value] : fields) {
        // An empty field drops itself and all that follow, the display entry included: a variant
        // with a link but no picture sends just app_id and link.
        if (value->empty()) return params;
        params.emplace_back(key, *value);
    }
    if (touch) params.emplace_back("display", "touch");
    return params;
}

// Actions that are not an object give an empty text, which ends the dialog's list before
// "actions". The replace handler swaps invalid UTF-8 for a substitute character, where the default
// one would throw.
std::string ActionsText(const FeedVariant& variant) {
    return variant.mActions.is_object() ? variant.mActions.dump(-1, ' ', false, Json::error_handler_t::replace)
                                        : std::string();
}

} // namespace

std::string FeedTrophy(int scoreMin) { return StrFormat("%dk", scoreMin / 1000); }

// For example, true and 250000 give "NoReplayAppAction250k".
std::string FeedUserData(bool appOffered, int scoreMin) {
    return std::string("NoReplay") + (appOffered ? "AppAction" : "UserAction") + FeedTrophy(scoreMin);
}

std::string FeedRandomToken() {
    static std::random_device device;
    std::string token;
    // Each draw is padded to eight digits, so small numbers do not shorten the token.
    for (int i = 0; i < 4; ++i) token += StrFormat("%08X", static_cast<unsigned>(device()));
    return token;
}

std::string FeedFormattedScore(int score) {
    // The score is widened before the sign change because the lowest int has no positive
    // counterpart in int.
    std::string digits = std::to_string(score < 0 ? -static_cast<long long>(score) : score);
    // Commas go in from the right so that the earlier positions stay valid: 1234567 becomes
    // 1234,567 at position 4, then 1,234,567 at position 1. With three digits or fewer the loop
    // does not run.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return score < 0 ? "-" + digits : digits;
}

std::string ReplacePlaceholder(std::string text, const std::string& placeholder, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains the placeholder is
    // not replaced again and cannot loop forever. The placeholder must not be empty, as find
    // matches an empty text everywhere.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

// Fills name, picture, tracking, link and actions; caption and description go out as the variant
// has them. Without a name the list stops at the picture at the latest, and the tracking URL keeps
// its placeholders.
FeedStory MedalFeedStory(const FeedVariant& variant, const MedalFeedValues& values) {
    FeedVariant filled = variant;
    std::string actions = ActionsText(variant);
    if (!variant.mName.empty()) {
        filled.mName = ReplacePlaceholder(ReplacePlaceholder(variant.mName, "{*score*}", values.score), "{*trophy*}",
                                          values.trophy);
        filled.mPicture = ReplacePlaceholder(variant.mPicture, "{*trophy*}", values.trophy);
        auto userAndToken = [&](const std::string& text) {
            return ReplacePlaceholder(ReplacePlaceholder(text, "{*userData*}", values.userData), "{*rand*}", values.token);
        };
        filled.mTracking = userAndToken(variant.mTracking);
        filled.mLink = userAndToken(variant.mLink);
        actions = userAndToken(actions);
    }
    return {DialogParams(values.apiKey, filled, filled.mLink, filled.mCaption, actions, false), filled.mTracking};
}

// Fills caption, tracking, link and actions, while name, picture and description stay as they are.
// Unlike the medal story it asks for the touch display.
FeedStory RareGemFeedStory(const FeedVariant& variant, const RareGemFeedValues& values) {
    FeedVariant filled = variant;
    std::string actions = ActionsText(variant);
    if (!variant.mName.empty()) {
        auto scoreShareToken = [&](const std::string& text) {
            return ReplacePlaceholder(
                ReplacePlaceholder(ReplacePlaceholder(text, "{*score*}", values.score), "{*rid*}", values.shareId),
                "{*rand*}", values.token);
        };
        filled.mCaption = scoreShareToken(variant.mCaption);
        filled.mTracking = scoreShareToken(variant.mTracking);
        // The link never carries the score: the token stands in its place.
        filled.mLink = ReplacePlaceholder(
            ReplacePlaceholder(ReplacePlaceholder(variant.mLink, "{*score*}", values.token), "{*rand*}", values.token),
            "{*rid*}", values.shareId);
        actions = ReplacePlaceholder(
            ReplacePlaceholder(ReplacePlaceholder(actions, "{*score*}", values.score), "{*rand*}", values.token),
            "{*rid*}", values.shareId);
    }
    return {DialogParams(values.apiKey, filled, filled.mLink, filled.mCaption, actions, true), filled.mTracking};
}

std::string RareGemFeedName(int gem) {
    switch (gem) {
    case 5: return "RareGemDarozidir";
    case 6: return "RareGemDozaZiz";
    case 7: return "RareGemVevarezIriri";
    // The empty name makes PostRareGemShare refuse the post.
    default: return {};
    }
}

} // namespace Nuzo
