/*
 * Process-wide services are checked against the real system: the lock that keeps a second copy
 * out, the command line, the configured install folder, environment lookups, machine figures and
 * restarting. Environment variables are pointed at temporary folders first, and forked children
 * inherit them, so parent and child look for the same lock file. Children report back through exit
 * codes, pipes or a marker file. The restart test runs this same program again, and a variable
 * initialised before main catches that copy and ends it before any test starts.
 */
#include "platform/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "platform/system.h"
#include "tests/support/recording_reports.h"

namespace {

// Sets an environment variable (or with no value, unsets it) for the test's life.
class SCOPED_ENVIRONMENT {
public:
    // The text need only live through the constructor, since setenv makes its own copy.
    SCOPED_ENVIRONMENT(const char* name, const std::string& value) : SCOPED_ENVIRONMENT(name, value.c_str()) {}
    SCOPED_ENVIRONMENT(const char* name, const char* value) : name_(name)
    {
        // The old value is copied before setenv runs, because the pointer from getenv may not
        // survive a change to the environment.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~SCOPED_ENVIRONMENT()
    {
        if (had_)
            ::setenv(name_, old_.c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive the object; the tests pass string literals.
    const char* name_;
    std::string old_;
    // Tells a variable that was set but empty from one that was not set, so that the destructor
    // can restore either state.
    bool had_ = false;
};

// A child process that tries the lock and ends with its outcome: 0 taken, 1 held by another copy, 2 failed.
int child_tries_lock()
{
    // The attempt is made in a process of its own, whose end also gives up a lock it took, so the
    // call can be repeated. A child that does not exit normally gives -1, which is none of the
    // outcomes.
    pid_t child = ::fork();
    if (child == 0) ::_exit(platform::acquire_instance_lock("Test Lock").outcome);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstProcessDies)
{
    test_support::TEMP_FOLDER folder;
    SCOPED_ENVIRONMENT runtime("XDG_RUNTIME_DIR", folder.path().string());

    // The holder reports through ready and waits on release, so neither side depends on timing.
    int ready[2], release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    pid_t holder = ::fork();
    if (holder == 0) {
        // The result object is gone after this line and the lock is still held: it belongs to the
        // process, not to the result.
        char byte = platform::acquire_instance_lock("Test Lock") ? 'y' : 'n';
        if (::write(ready[1], &byte, 1) != 1) ::_exit(2);
        ::read(release[0], &byte, 1);  // holds the lock until told, then dies without releasing it
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the holder has made its attempt; without that the next child might get the lock
    // first.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');
    EXPECT_EQ(child_tries_lock(), 1);
    // Another name is another lock.
    EXPECT_TRUE(platform::acquire_instance_lock("Other Lock"));
    platform::release_instance_lock();

    // Lets the holder go. The wait that follows makes sure it has really ended before the lock is
    // tried again.
    ASSERT_EQ(::write(release[1], "x", 1), 1);
    int status = 0;
    ::waitpid(holder, &status, 0);
    EXPECT_EQ(child_tries_lock(), 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(InstanceLock, a_lock_that_cannot_be_taken_is_a_failure_naming_the_file_and_the_reason)
{
    test_support::TEMP_FOLDER folder;
    // The expected file name carries the user id and the lock's name with its space turned into an
    // underscore.
    const std::string lock_name = "tactivo-" + std::to_string(::getuid()) + "-Test_Lock.lock";
    {
        SCOPED_ENVIRONMENT runtime("XDG_RUNTIME_DIR", folder.path().string());
        // A folder in the place of the lock file makes opening it fail even for the superuser,
        // whom file permissions would not stop.
        std::filesystem::create_directory(folder.path() / lock_name);
        const platform::INSTANCE_LOCK_RESULT lock = platform::acquire_instance_lock("Test Lock");
        EXPECT_EQ(lock.outcome, platform::INSTANCE_LOCK_RESULT::FAILED);
        EXPECT_EQ(lock.problem, (folder.path() / lock_name).string() + ": Is a directory");
        EXPECT_EQ(child_tries_lock(), 2);
    }
    // Without a runtime folder the lock lies in a folder of the user's own in the temporary folder.
    SCOPED_ENVIRONMENT runtime("XDG_RUNTIME_DIR", nullptr);
    SCOPED_ENVIRONMENT temporary("TMPDIR", folder.path().string());
    const std::filesystem::path own = folder.path() / ("tactivo-" + std::to_string(::getuid()));
    {
        ASSERT_TRUE(platform::acquire_instance_lock("Test Lock"));
        platform::release_instance_lock();
        struct stat status {};
        // lstat does not follow links, so a link to a folder would not pass for the folder itself.
        ASSERT_EQ(::lstat(own.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u);
        EXPECT_TRUE(std::filesystem::exists(own / lock_name));
    }
    // A folder of that name that someone else could have made or can write into is not used.
    std::filesystem::remove_all(own);
    std::filesystem::create_directory(folder.path() / "elsewhere");
    std::filesystem::create_directory_symlink(folder.path() / "elsewhere", own);
    platform::INSTANCE_LOCK_RESULT lock = platform::acquire_instance_lock("Test Lock");
    EXPECT_EQ(lock.outcome, platform::INSTANCE_LOCK_RESULT::FAILED);
    EXPECT_EQ(lock.problem, own.string() + ": not a folder but a link or a file");
    // Nothing was created at the far end of the link either.
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "elsewhere" / lock_name));

    std::filesystem::remove(own);
    // The mode is set by a separate chmod because the umask may take bits away from a newly made
    // folder.
    std::filesystem::create_directory(own);
    ::chmod(own.c_str(), 0777);
    lock = platform::acquire_instance_lock("Test Lock");
    EXPECT_EQ(lock.outcome, platform::INSTANCE_LOCK_RESULT::FAILED);
    EXPECT_EQ(lock.problem, own.string() + ": open to other users (mode 777)");

    if (::geteuid() == 0) {  // only the superuser can give a folder away
        ::chmod(own.c_str(), 0700);
        // With the mode back at 0700, ownership is the one thing left to object to.
        ASSERT_EQ(::chown(own.c_str(), 65534, 65534), 0);
        lock = platform::acquire_instance_lock("Test Lock");
        EXPECT_EQ(lock.outcome, platform::INSTANCE_LOCK_RESULT::FAILED);
        EXPECT_EQ(lock.problem, own.string() + ": owned by another user");
    }
    // The folder was made afresh above, so a lock file in it could only come from one of the
    // refused attempts.
    EXPECT_FALSE(std::filesystem::exists(own / lock_name));
}

TEST(CommandLine, KeptRawWithAndWithoutTheProgramName)
{
    const char* argv[] = {"/opt/tactivo", "-Windowed", "-load", "my game.sav"};
    platform::set_command_line(4, argv);
    // An argument with a space is put in quotes again so that it still reads as one.
    EXPECT_EQ(platform::command_line_without_program(), "-Windowed -load \"my game.sav\"");
    EXPECT_EQ(platform::full_command_line(), "/opt/tactivo -Windowed -load \"my game.sav\"");
    platform::set_command_line(1, argv);
    EXPECT_EQ(platform::command_line_without_program(), "");
}

TEST(InstallFolder, ReadFromTheUserConfigurationAndWrittenBack)
{
    test_support::TEMP_FOLDER folder;
    SCOPED_ENVIRONMENT config("XDG_CONFIG_HOME", folder.path().string());
    EXPECT_EQ(platform::configured_install_folder(), "");
    ASSERT_TRUE(platform::set_install_folder("/games/tactivo"));
    EXPECT_EQ(platform::configured_install_folder(), "/games/tactivo");
    // A value longer than the system allowed is no value.
    std::ofstream(folder.path() / "tactivo" / "tactivo.cfg") << "Location=/" << std::string(300, 'x') << "\n";
    // The stream above replaced the whole file, so the earlier valid value cannot be what is read;
    // the new one has 301 characters.
    EXPECT_EQ(platform::configured_install_folder(), "");
    EXPECT_FALSE(platform::set_install_folder(std::string(300, 'x')));
}

TEST(Environment, NamesMatchWithoutRegardToCase)
{
    SCOPED_ENVIRONMENT set("TACTIVO_TEST_FOLDER", "somewhere");
    SCOPED_ENVIRONMENT empty("TACTIVO_TEST_EMPTY", "");
    EXPECT_EQ(platform::environment_value("tactivo_test_folder").value_or("?"), "somewhere");
    // The fallback "?" separates a variable that is set but empty from one that is missing.
    EXPECT_EQ(platform::environment_value("TACTIVO_TEST_EMPTY").value_or("?"), "");
    EXPECT_FALSE(platform::environment_value("TACTIVO_TEST_UNSET").has_value());
}

TEST(Resources, MachineFiguresAreReported)
{
    ASSERT_TRUE(platform::physical_memory_bytes().has_value());
    EXPECT_GT(*platform::physical_memory_bytes(), 16u * 1024 * 1024);
    ASSERT_TRUE(platform::available_memory_bytes().has_value());
    EXPECT_TRUE(platform::free_disk_bytes(".").has_value());
    EXPECT_FALSE(platform::free_disk_bytes("/no/such/folder/anywhere").has_value());
    EXPECT_EQ(platform::current_directory().empty(), false);
    EXPECT_FALSE(platform::executable_folder().empty());
}

// In the copy that RestartSelf starts (before the tests run): takes the lock its predecessor held, notes
// that and the arguments it was given, and ends.
const bool restarted_copy = [] {
    // The marker is set just for the restarted copy; an ordinary test run finds none and carries
    // on to main.
    const char* marker = std::getenv("TACTIVO_TEST_RESTART_MARKER");
    if (!marker) return false;
    std::ifstream arguments("/proc/self/cmdline");
    std::string text((std::istreambuf_iterator<char>(arguments)), {});
    // The system ends each argument with a zero byte, the last one too, which is why the expected
    // text closes with a bar.
    std::replace(text.begin(), text.end(), '\0', '|');
    // The unnamed stream is written out and closed here, before _Exit, which would not flush it.
    std::ofstream(marker) << (platform::acquire_instance_lock("Restart Lock") ? "locked " : "refused ") << text;
    std::_Exit(0);
}();

TEST(RestartSelf, StartsTheProgramAgainWithItsArgumentsAndFreesTheLock)
{
    test_support::TEMP_FOLDER folder;
    SCOPED_ENVIRONMENT runtime("XDG_RUNTIME_DIR", folder.path().string());
    std::string marker = folder.file("marker.txt");
    // Restarting takes over the calling process, so a child does it and the test lives on to read
    // the note.
    pid_t child = ::fork();
    if (child == 0) {
        ::setenv("TACTIVO_TEST_RESTART_MARKER", marker.c_str(), 1);
        const char* argv[] = {"tactivo_platform_tests", "-windowed", "two words"};
        platform::set_command_line(3, argv);
        // A code of its own, so a lock that was never taken is not mistaken for a failed restart.
        if (!platform::acquire_instance_lock("Restart Lock")) ::_exit(3);
        platform::restart_self();
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream note(marker);
    std::string text((std::istreambuf_iterator<char>(note)), {});
    // "locked" shows that the lock was free again for the new copy, and "two words" arrived as one
    // argument.
    EXPECT_EQ(text, "locked tactivo_platform_tests|-windowed|two words|");
}
