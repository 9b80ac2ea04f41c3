// ScenarioStore: the key-value store a scenario seeds ("store") and probes ("store:int:Key").
// The runner speaks to the progress store through this small interface; MemoryScenarioStore is
// a complete in-memory one for runs without a store file.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace sw {

class ScenarioStore {
public:
    virtual ~ScenarioStore() = default;
    // Stores a value under key, replacing whatever it held.
    virtual void setInt(std::string_view key, std::int32_t value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // The value under key if it holds one of that kind, else nothing.
    [[nodiscard]] virtual std::optional<std::int32_t> findInt(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<float> findFloat(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> findString(std::string_view key) const = 0;
};

class MemoryScenarioStore : public ScenarioStore {
public:
    void setInt(std::string_view key, std::int32_t value) override { values_[std::string(key)] = value; }
    void setFloat(std::string_view key, float value) override { values_[std::string(key)] = value; }
    void setString(std::string_view key, std::string_view value) override {
        values_[std::string(key)] = std::string(value);
    }
    [[nodiscard]] std::optional<std::int32_t> findInt(std::string_view key) const override { return get<std::int32_t>(key); }
    [[nodiscard]] std::optional<float> findFloat(std::string_view key) const override { return get<float>(key); }
    [[nodiscard]] std::optional<std::string> findString(std::string_view key) const override {
        return get<std::string>(key);
    }

private:
    template <class T>
    [[nodiscard]] std::optional<T> get(std::string_view key) const {
        auto it = values_.find(key);
        if (it == values_.end() || !std::holds_alternative<T>(it->second)) return std::nullopt;
        return std::get<T>(it->second);
    }
    std::map<std::string, std::variant<std::int32_t, float, std::string>, std::less<>> values_;
};

}  // namespace sw
