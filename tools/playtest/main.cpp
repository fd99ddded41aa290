#include <fstream>
#include <iostream>
#include <iterator>

#include "playtest/playthrough.h"

namespace {

constexpr auto usage = "usage: playtest [--saves DIR] [--seed N] [--room NAME] [--height PIXELS] SCRIPT";

std::string read_script(const std::string& name) {
    std::ifstream file(name);
    std::istream& source = name == "-" ? std::cin : file;
    if (!source) throw std::runtime_error(name + " cannot be opened");
    return {std::istreambuf_iterator<char>{source}, {}};
}

void play(const std::vector<std::string>& arguments) {
    if (arguments.size() % 2 == 0) throw std::runtime_error(usage);
    vael::Playthrough::Options options;
    for (std::size_t next = 0; next + 1 < arguments.size(); next += 2) {
        const std::string& option = arguments[next];
        const std::string& value = arguments[next + 1];
        if (option == "--saves") {
            options.saves = value;
        } else if (option == "--seed") {
            options.seed = std::stoull(value);
        } else if (option == "--room") {
            options.first_room = value;
        } else if (option == "--height") {
            options.shot_height = std::stoi(value);
        } else {
            throw std::runtime_error(usage);
        }
    }
    const std::string script = read_script(arguments.back());
    vael::Playthrough{options}.run(script);
}

}  // namespace

int main(int count, char** arguments) {
    try {
        play({arguments + 1, arguments + count});
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "playtest: " << error.what() << '\n';
        return 1;
    }
}
