#include "TestEntry.h"

#include <cstdio>
#include <string>
#include <vector>

namespace TestEntryFile {

struct Entry
{
    std::string name;   // <folder>_tst_<Name>
    std::string base;   // tst_<Name>
    TestEntry::Main main;
};

// Function-local, so that it exists before the first entry's static initialisation.
std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

// The folder of tests a source belongs to: the one below the last "tests/" of its path, however
// deep in that folder the source lies ("/src/tests/apps/camera/tst_Foo.cpp" gives "apps"); for
// a path without "tests/", the source's own folder.
std::string testFolder(const std::string &path, size_t slash)
{
    static const std::string kTests = "tests/";
    for (size_t at = path.rfind(kTests, slash); at != std::string::npos;
         at = at == 0 ? std::string::npos : path.rfind(kTests, at - 1)) {
        if (at > 0 && path[at - 1] != '/')
            continue;
        const size_t start = at + kTests.size();
        if (start >= slash)
            break;
        return path.substr(start, path.find('/', start) - start);
    }
    if (slash == std::string::npos || slash == 0)
        return std::string();
    const size_t before = path.find_last_of('/', slash - 1);
    const size_t start = before == std::string::npos ? 0 : before + 1;
    return path.substr(start, slash - start);
}

// "/src/tests/apps/tst_Foo.cpp" and "/src/tests/apps/camera/tst_Foo.cpp" give base "tst_Foo"
// and name "apps_tst_Foo".
Entry makeEntry(const char *sourceFile, TestEntry::Main main)
{
    std::string path(sourceFile);
    const size_t slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = file.find_last_of('.');
    Entry entry{std::string(), dot == std::string::npos ? file : file.substr(0, dot), main};
    const std::string folder = testFolder(path, slash);
    entry.name = folder.empty() ? entry.base : folder + "_" + entry.base;
    return entry;
}

} // namespace TestEntryFile

TestEntry::TestEntry(const char *sourceFile, Main main)
{
    TestEntryFile::entries().push_back(TestEntryFile::makeEntry(sourceFile, main));
}

int TestEntry::run(int argc, char *argv[])
{
    const std::vector<TestEntryFile::Entry> &list = TestEntryFile::entries();
    if (argc > 1) {
        for (const TestEntryFile::Entry &entry : list) {
            if (entry.name != argv[1] && entry.base != argv[1])
                continue;
            // Qt Test reads the arguments after the test's name as its own. The program's path
            // takes the test's name, as a program of its own would have: the application's name
            // (from argv[0]) and the folders named after it stay the test's.
            std::string program(argv[0]);
            const size_t slash = program.find_last_of('/');
            program = (slash == std::string::npos ? std::string() : program.substr(0, slash + 1))
                      + entry.name;
            std::vector<char *> rest;
            rest.push_back(&program[0]);
            for (int i = 2; i < argc; ++i)
                rest.push_back(argv[i]);
            rest.push_back(nullptr);
            return entry.main(argc - 1, rest.data());
        }
    }
    if (list.size() == 1)
        return list.front().main(argc, argv);
    std::fprintf(stderr, "Usage: %s <test> [Qt Test options]\nTests in this program:\n",
                 argc > 0 ? argv[0] : "test");
    for (const TestEntryFile::Entry &entry : list)
        std::fprintf(stderr, "  %s\n", entry.name.c_str());
    return 2;
}

int main(int argc, char *argv[])
{
    return TestEntry::run(argc, argv);
}
