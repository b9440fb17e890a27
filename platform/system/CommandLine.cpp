#include "platform/system/CommandLine.h"

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    return words;
}

TEngineSwitches ParseEngineSwitches(const std::string& line) {
    TEngineSwitches s;
    const std::vector<std::string> words = SplitCommandLine(line);
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        auto valued = [&](const char* name, std::string& out) {
            const std::string n(name);
            if (w == n) {
                if (i + 1 < words.size()) out = words[++i];
                return true;
            }
            if (w.compare(0, n.size() + 1, n + "=") == 0) {
                out = w.substr(n.size() + 1);
                return true;
            }
            return false;
        };
        if (valued("--data", s.dataFolder) || valued("--user", s.userFolder)) continue;
        if (w == "--windowed") s.windowed = true;
    }
    return s;
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        const bool needsQuotes = w.empty() || w.find_first_of(" \t\n\r") != std::string::npos;
        // A quote inside a word cannot be kept: the splitter treats every quote as grouping.
        std::string clean;
        for (char c : w)
            if (c != '"') clean += c;
        line += needsQuotes ? "\"" + clean + "\"" : clean;
    }
    return line;
}
