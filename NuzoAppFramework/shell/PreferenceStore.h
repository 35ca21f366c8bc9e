#pragma once
// The application's preference store as the framework sees it: values by
// key, each a string, a 32-bit integer or a byte block. The platform opens
// the real one (PlatformBackend::OpenPreferenceStore), kept in a file; a
// platform that keeps none gets MemoryPreferenceStore, which forgets
// everything at exit. A store may hold a session token: nothing here logs
// or prints values.

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace Nuzo {

class PreferenceStore {
public:
    using Bytes = std::vector<uint8_t>;
    using Value = std::variant<std::string, int32_t, Bytes>;

    virtual ~PreferenceStore() = default;

    // Where an unreadable store was moved when it was opened; empty when none was.
    virtual const std::string& MovedAsidePath() const = 0;

    // Between BeginBatch and EndBatch, Set and Remove change the values only;
    // EndBatch keeps them once (false when that failed).
    virtual void BeginBatch() = 0;
    virtual bool EndBatch() = 0;

    // The value of the key, or nullptr when there is none.
    virtual const Value* Get(const std::string& key) const = 0;
    // Sets the value and keeps it at once (outside a batch); false when it
    // could not be kept (the value stays in memory all the same).
    virtual bool Set(const std::string& key, Value value) = 0;
    virtual bool Remove(const std::string& key) = 0;
};

// Values for the run only.
class MemoryPreferenceStore : public PreferenceStore {
public:
    const std::string& MovedAsidePath() const override { return mNoPath; }
    void BeginBatch() override {}
    bool EndBatch() override { return true; }
    const Value* Get(const std::string& key) const override {
        const auto found = mValues.find(key);
        return found == mValues.end() ? nullptr : &found->second;
    }
    bool Set(const std::string& key, Value value) override {
        mValues[key] = std::move(value);
        return true;
    }
    bool Remove(const std::string& key) override {
        mValues.erase(key);
        return true;
    }

private:
    std::string mNoPath;
    std::map<std::string, Value> mValues;
};

} // namespace Nuzo
