/*
 * Turns each pointer or key action into one run of the xdotool program, found through PATH. All of
 * them go through Xdotool, which waits for the program to end, so consecutive calls reach it in
 * the order they are made.
 */
#include "XPointer.h"

#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>
#include <vector>

extern char** environ;

namespace {

void Xdotool(std::vector<std::string> args)
{
    args.insert(args.begin(), "xdotool");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    int status = 0;
    // The order matters: pid is valid only after a successful spawn, and status only after waitpid
    // has filled it.
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("xdotool " + args[1] + " failed");
}

} // namespace

void XPointer::MoveTo(ScreenPoint point)
{
    Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y)});
}

void XPointer::Press()
{
    Xdotool({"mousedown", "1"});
}

void XPointer::Release()
{
    Xdotool({"mouseup", "1"});
}

void XPointer::PressRight()
{
    // X numbers the buttons from the left, so 3 is the right one and 1 the left.
    Xdotool({"mousedown", "3"});
}

void XPointer::ReleaseRight()
{
    Xdotool({"mouseup", "3"});
}

void XPointer::KeyDown(const std::string& key)
{
    Xdotool({"keydown", key});
}

void XPointer::KeyUp(const std::string& key)
{
    Xdotool({"keyup", key});
}

void XPointer::Tap(const std::string& key)
{
    Xdotool({"key", key});
}
