/*
 * Boils the loaded scenes and the store down to 64-bit digests and explains how two such results
 * differ. Each scene root is hashed by a depth-first walk; the root names and digests, then the
 * store's digest, feed one overall digest. Everything is hashed in sequence, so the order of
 * scenes, roots, children and store entries counts as much as their values.
 */
#include "engine/replay/EndState.h"

#include <bit>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace sw {

namespace {

// FNV-1a, 64 bits: small, stable across builds and machines.
class Digest {
public:
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            value_ ^= p[i];
            value_ *= kPrime;
        }
    }
    // The closing zero byte keeps neighbouring texts apart: "ab", "c" and "a", "bc" would
    // otherwise feed the same bytes.
    void text(std::string_view s) {
        bytes(s.data(), s.size());
        bytes("\0", 1);
    }
    // Hashes the bit pattern, so even 0.0 and -0.0 differ and no rounding is forgiven.
    void number(float f) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        bytes(&bits, sizeof bits);
    }
    void number(std::int32_t i) { bytes(&i, sizeof i); }
    [[nodiscard]] std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kOffset = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t value_ = kOffset;
};

// An inactive object drops out with its whole subtree, name included.
void addObject(const Object& o, Digest& d) {
    if (!o.activeInHierarchy()) return;
    d.text(o.name());
    const Vec3 p = o.transform().position();
    const Quat q = o.transform().rotation();
    d.number(p.x);
    d.number(p.y);
    d.number(p.z);
    d.number(q.x);
    d.number(q.y);
    d.number(q.z);
    d.number(q.w);
    for (const auto& child : o.children()) addObject(*child, d);
}

std::uint64_t storeDigest(const StoreEntries& store) {
    Digest d;
    for (const auto& [key, value] : store) {
        d.text(key);
        if (const auto* i = std::get_if<std::int32_t>(&value))
            d.number(*i);
        else if (const auto* f = std::get_if<float>(&value))
            d.number(*f);
        else
            d.text(std::get<std::string>(value));
    }
    return d.value();
}

constexpr std::string_view kStoreRoot = "(progress store)";

}  // namespace

EndState computeEndState(const World& world, const StoreEntries& store) {
    EndState out;
    Digest all;
    for (const auto& scene : world.scenes())
        for (const auto& root : scene->roots()) {
            Digest d;
            addObject(*root, d);
            out.roots.emplace_back(scene->name() + "/" + root->name(), d.value());
            all.text(out.roots.back().first);
            all.bytes(&out.roots.back().second, sizeof(std::uint64_t));
        }
    // The store goes last in roots, under a name of its own, so a comparison reaches it only after
    // the scene roots.
    const std::uint64_t s = storeDigest(store);
    out.roots.emplace_back(std::string(kStoreRoot), s);
    all.bytes(&s, sizeof s);
    out.digest = all.value();
    return out;
}

// Compares by index and reports the first difference. If the recording has roots A, B, store and
// the replay A, store, index 1 differs by name and the text says the store stands where B was.
std::string describeEndStateDifference(const EndState& recorded, const EndState& replayed) {
    if (recorded.digest == replayed.digest && recorded.roots == replayed.roots) return {};
    for (std::size_t i = 0; i < recorded.roots.size(); ++i) {
        if (i >= replayed.roots.size()) return "the replay ends without " + recorded.roots[i].first;
        if (recorded.roots[i].first != replayed.roots[i].first)
            return "the replay ends with " + replayed.roots[i].first + " where the recording had " +
                   recorded.roots[i].first;
        if (recorded.roots[i].second != replayed.roots[i].second)
            return recorded.roots[i].first + " ends in another state than recorded";
    }
    if (replayed.roots.size() > recorded.roots.size())
        return "the replay ends with more objects than recorded (" + replayed.roots[recorded.roots.size()].first + ")";
    // Reached when the root lists are equal and only the overall digests differ.
    return "the end states differ";
}

}  // namespace sw
