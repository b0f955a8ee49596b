/*
 * Parses JSON text in two passes under limits on bytes, depth and values. Parse first makes the
 * checks that need no parser, then runs BoundsCheck over the text as a stream of events, and
 * builds the value only if that pass reached the end. BoundsCheck stops the parser by returning
 * false and leaves the reason behind for Parse to report.
 */
#include "engine/core/BoundedJson.h"

#include <fmt/format.h>

namespace Engine {
namespace {

// Counts depth and values while the parser reads; stops it at the first bound broken.
class BoundsCheck {
public:
    using json = nlohmann::json;

    // Keeps a reference, so the limits must outlive the check.
    explicit BoundsCheck(const BoundedJson::Limits& limits) : limits_(limits) {}

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(json::number_integer_t) { return Value(); }
    bool number_unsigned(json::number_unsigned_t) { return Value(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Value(); }
    bool string(json::string_t&) { return Value(); }
    bool binary(json::binary_t&) { return Value(); }
    bool start_object(std::size_t) { return Open(); }
    bool key(json::string_t&) { return true; }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) {
        // Leaves broken_ empty, which is how Parse tells bad syntax from a broken bound.
        return false;
    }

    const std::string& broken() const { return broken_; }

private:
    bool Value() {
        // Counted before comparing, so a limit of 3 accepts three values and stops at the fourth.
        if (++values_ > limits_.maxValues) {
            broken_ = fmt::format("it holds more than {} values", limits_.maxValues);
            return false;
        }
        return true;
    }
    bool Open() {
        // With a limit of 2, [[1]] passes and [[[1]]] stops at its third bracket. A container also
        // counts as a value, so [[1]] holds three.
        if (++depth_ > limits_.maxDepth) {
            broken_ = fmt::format("it is nested more than {} levels deep", limits_.maxDepth);
            return false;
        }
        return Value();
    }
    bool Close() {
        --depth_;
        return true;
    }

    const BoundedJson::Limits& limits_;
    int depth_ = 0;
    std::size_t values_ = 0;
    std::string broken_;
};

}  // namespace

std::optional<std::size_t> BoundedJson::NulAt(std::string_view text) {
    const std::size_t at = text.find('\0');
    return at == std::string_view::npos ? std::nullopt : std::optional<std::size_t>(at);
}

std::optional<nlohmann::json> BoundedJson::Parse(std::string_view text, const Limits& limits,
                                                 std::string& error) {
    // The cheapest check comes first, before anything reads through the text.
    if (text.size() > limits.maxBytes) {
        error = fmt::format("it holds {} bytes, more than {}", text.size(), limits.maxBytes);
        return std::nullopt;
    }
    if (const std::optional<std::size_t> nul = NulAt(text)) {
        error = fmt::format("not valid JSON (a NUL byte at byte {})", *nul);
        return std::nullopt;
    }
    BoundsCheck check(limits);
    if (!nlohmann::json::sax_parse(text, &check)) {
        error = check.broken().empty() ? std::string("not valid JSON") : check.broken();
        return std::nullopt;
    }
    // The false turns exceptions off; a failure comes back as a discarded value instead.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

}  // namespace Engine
