/*
 * Cuts a command line into words, reads the engine's switches out of them and joins words back
 * into a line. Parsing works on the split words, so a quoted folder name with blanks arrives as
 * one value. Words that match no switch are passed over without a message.
 */
#include "platform/system/CommandLine.h"

std::vector<std::string> SplitCommandLine(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : line) {
        // The quote itself is dropped but starts a word, so "" gives an empty word and --data="my
        // dir" gives the single word --data=my dir.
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
                // The next word is taken whatever it looks like, and the index moves past it. As
                // the last word, the switch counts as matched but leaves the value unchanged.
                if (i + 1 < words.size()) out = words[++i];
                return true;
            }
            // The equals sign is part of the comparison, so --database=x is not taken for --data.
            if (w.compare(0, n.size() + 1, n + "=") == 0) {
                out = w.substr(n.size() + 1);
                return true;
            }
            return false;
        };
        if (valued("--data", s.dataFolder) || valued("--user", s.userFolder)) continue;
        if (w == "--windowed") s.windowed = true;
        if (w == "--help") s.help = true;
    }
    return s;
}

const char* EngineSwitchesHelp() {
    return "Switches:\n"
           "  --data DIR   the data folder (default: \"data\" beside the program, else \"data\" here)\n"
           "  --user DIR   the user's folder for settings and profiles (default: the system's folder\n"
           "               for the game)\n"
           "  --windowed   always play in a window, never full screen\n"
           "  --help       print these switches and quit\n"
           "A switch's value may also follow an equals sign (--data=DIR).\n";
}

std::string JoinCommandLine(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& w : words) {
        if (!line.empty()) line += ' ';
        // An empty word needs quotes too, or the splitter would see only blanks and drop it.
        const bool needsQuotes = w.empty() || w.find_first_of(" \t\n\r") != std::string::npos;
        // A quote inside a word cannot be kept: the splitter treats every quote as grouping.
        std::string clean;
        for (char c : w)
            if (c != '"') clean += c;
        line += needsQuotes ? "\"" + clean + "\"" : clean;
    }
    return line;
}
