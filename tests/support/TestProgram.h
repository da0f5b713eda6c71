#pragma once
// The test files of one folder are built as one program (tests/CMakeLists.txt): a made-up
// source includes every header they use, then each file inside a namespace named after it,
// so that their helpers may share names. QTEST_MAIN and QTEST_GUILESS_MAIN then register the
// file's test instead of defining main, and the program runs the one test its first
// argument names, in a process of its own as before:  gui_worship_tests test_sundaywindow
#include <QtTest/QTest>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace TestProgram {

using Run = int (*)(int argc, char *argv[]);

inline std::map<std::string, Run> &tests()
{
    static std::map<std::string, Run> registered;
    return registered;
}

inline bool add(const char *name, Run run)
{
    tests()[name] = run;
    return true;
}

inline int run(int argc, char *argv[])
{
    const auto test = argc >= 2 ? tests().find(argv[1]) : tests().end();
    if (test == tests().end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest options]\nTEST is one of:\n", argv[0]);
        for (const auto &[name, run] : tests())
            std::fprintf(stderr, "  %s\n", name.c_str());
        return 2;
    }
    std::vector<char *> args{argv[0]};
    args.insert(args.end(), argv + 2, argv + argc);
    args.push_back(nullptr);
    int count = argc - 1;
    return test->second(count, args.data());
}

}

// As QtTest's own, but registered under the file's name (TARVIK_TEST_NAME) instead of main.
#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...) \
    int runTest(int argc, char *argv[]) \
    { \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
        __VA_ARGS__ \
        TestObject tc; \
        QTEST_SET_MAIN_SOURCE_PATH \
        return QTest::qExec(&tc, argc, argv); \
    } \
    [[maybe_unused]] const bool registered = TestProgram::add(TARVIK_TEST_NAME, runTest);
