// Parsing JSON that came from outside the program: refuses nesting deeper than a cap before the
// document is built (deep documents crash later on copy, merge or dump by recursion) and a key
// repeated in one object (the parser would silently keep only the last one).
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace sw {

namespace jsonguard {

// Thrown out of the parser's callback to stop it; caught in parseGuardedJson.
struct Refused {
    std::string message;
};

struct Frame {
    bool object = false;
    std::set<std::string, std::less<>> keys;
    std::string key;
    std::size_t index = 0;
};

// The JSON pointer of the child of frames.back() that is being read now, e.g. "/audio/volume".
inline std::string pointerOf(const std::vector<Frame>& frames, std::size_t upTo) {
    std::string out;
    for (std::size_t i = 0; i < upTo && i < frames.size(); ++i) {
        out += '/';
        if (!frames[i].object) {
            out += std::to_string(frames[i].index);
            continue;
        }
        for (char c : frames[i].key) {
            if (c == '~') out += "~0";
            else if (c == '/') out += "~1";
            else out += c;
        }
    }
    return out;
}

}  // namespace jsonguard

// Parses text into out (nlohmann::json or ordered_json). False with error ("not valid JSON (byte N):
// ...", "at /a/b: arrays and objects nest deeper than N levels", "at /a: the key \"k\" appears twice")
// when the text is refused; out is then left empty.
template <class J>
bool parseGuardedJson(std::string_view text, int maxDepth, J& out, std::string& error) {
    using jsonguard::Frame;
    using jsonguard::Refused;
    using Event = typename J::parse_event_t;
    std::vector<Frame> frames;
    auto elementDone = [&frames] {
        if (!frames.empty() && !frames.back().object) ++frames.back().index;
    };
    auto callback = [&](int /*depth*/, Event event, J& parsed) -> bool {
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                if (static_cast<int>(frames.size()) >= maxDepth)
                    throw Refused{"at " + jsonguard::pointerOf(frames, frames.size()) +
                                  ": arrays and objects nest deeper than " + std::to_string(maxDepth) + " levels"};
                frames.push_back(Frame{event == Event::object_start, {}, {}, 0});
                break;
            case Event::key: {
                Frame& f = frames.back();
                f.key = parsed.template get<std::string>();
                if (!f.keys.insert(f.key).second) {
                    const std::string at = jsonguard::pointerOf(frames, frames.size() - 1);
                    throw Refused{"at " + (at.empty() ? std::string("/") : at) + ": the key \"" + f.key +
                                  "\" appears twice in one object"};
                }
                break;
            }
            case Event::object_end:
            case Event::array_end:
                frames.pop_back();
                elementDone();
                break;
            case Event::value: elementDone(); break;
        }
        return true;
    };
    try {
        out = J::parse(text.begin(), text.end(), callback);
    } catch (const Refused& r) {
        out = J();
        error = r.message;
        return false;
    } catch (const typename J::parse_error& e) {
        out = J();
        std::string what = e.what();
        if (const auto cut = what.find("] "); cut != std::string::npos) what = what.substr(cut + 2);
        error = "not valid JSON (byte " + std::to_string(e.byte) + "): " + what;
        return false;
    } catch (const std::exception& e) {
        out = J();
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    return true;
}

}  // namespace sw
