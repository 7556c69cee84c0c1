// A session and a script runner writing into strings, for the simulator's tests.
#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "HostTest.h"
#include "ScriptRunner.h"
#include "Session.h"

class SimFixture : public HostTest {
protected:
    void ReleaseAll() override;

    /// A new session (and runner), giving back the one before.
    void Start(navsim::SessionOptions options = navsim::SessionOptions(),
               navsim::RunnerOptions runnerOptions = navsim::RunnerOptions());
    /// Runs `script` in the session (started with the defaults if not yet);
    /// what it printed is in out_ and err_.
    bool Run(const std::string& script, const std::string& name = "test");
    /// Runs one line, with out_ and err_ holding only what it printed.
    bool Line(const std::string& line);
    int ExitCode() const { return runner_->ExitCode(); }

    /// The model's components with their instances, and every editor's tree
    /// and selection: what a line that fails must leave as it was.
    std::string State();

    /// Every line of `out` is one JSON object that matches the JSON form's schema.
    static void ExpectSchemaValid(const std::string& out);

    std::unique_ptr<navsim::Session> session_;
    std::unique_ptr<navsim::ScriptRunner> runner_;
    std::ostringstream out_;
    std::ostringstream err_;
    int line_ = 0;
    bool json_ = false; ///< the runner writes the JSON form, which Run and Line check
};

/// `text` with every run of six or more digits (addresses) as "<address>".
std::string WithoutAddresses(const std::string& text);
