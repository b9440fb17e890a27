/*
 * Builds Lua source text from engine strings: ScriptCallText writes the call and passes each
 * argument through LuaQuote, so a comma or bracket inside an argument stays part of its literal.
 */
#include "platform/script/LuaLiteral.h"

#include <cstdio>
#include <string>

TSharedString LuaQuote(const TSharedString& text) {
    const std::string& in = text.Str();
    std::string out;
    out.reserve(in.size() + 2);
    out += '\'';
    for (const char c : in) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '\'' || c == '"') {
            out += '\\';
            out += c;
        } else if (byte < 32 || byte == 127) {
            char escape[8];
            // Lua reads at most three digits after the backslash: byte 10 before the character 5
            // gives \0105, read as byte 10 and then 5, while an unpadded \105 would be the letter
            // i.
            std::snprintf(escape, sizeof escape, "\\%03u", static_cast<unsigned>(byte));
            out += escape;
        } else {
            out += c;
        }
    }
    out += '\'';
    return TSharedString(std::move(out));
}

TSharedString ScriptCallText(const char* function, std::initializer_list<TSharedString> args) {
    TSharedString out(function);
    out += '(';
    bool first = true;
    for (const TSharedString& arg : args) {
        if (!first) out += ',';
        out += LuaQuote(arg);
        first = false;
    }
    out += ");";
    return out;
}
