// Runs a fixture server (the Python HTTP server, tinyproxy) as a child process for a test:
// starts it, learns its loopback port, and stops it (SIGTERM, then SIGKILL) and reaps it in
// the destructor. The child also gets SIGTERM when the thread that started it dies, so a
// crashing test leaves no server behind.
//
//   FixtureProcess server = FixtureProcess::HttpServer({"--root", folder});
//   std::string url = "http://127.0.0.1:" + std::to_string(server.Port()) + "/weather";
#pragma once

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#ifndef BREEZEL_FIXTURES_DIR
#error "BREEZEL_FIXTURES_DIR must name the tests/fixtures folder"
#endif

class FixtureProcess {
public:
    // tests/fixtures/http_server.py with the given options; the port is the first line it prints.
    static FixtureProcess HttpServer(const std::vector<std::string>& options = {}) {
        std::vector<std::string> argv{Python(), BREEZEL_FIXTURES_DIR "/http_server.py"};
        argv.insert(argv.end(), options.begin(), options.end());
        return FixtureProcess(argv);
    }

    // Starts argv[0] (searched in PATH) and reads the port from the first line of its stdout.
    explicit FixtureProcess(const std::vector<std::string>& argv) {
        int pipeEnds[2];
        if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
            throw std::runtime_error("fixture: cannot create a pipe");
        }
        Spawn(argv, pipeEnds[1]);
        close(pipeEnds[1]);
        output_ = pipeEnds[0];
        port_ = ReadPortLine(argv[0]);
    }

    // Starts argv[0] for a server that listens on `port` (given in its arguments or its
    // configuration) and waits until the port accepts connections.
    FixtureProcess(const std::vector<std::string>& argv, int port) : port_(port) {
        Spawn(argv, -1);
        WaitUntilListening(argv[0]);
    }

    FixtureProcess(FixtureProcess&& other) noexcept
        : pid_(std::exchange(other.pid_, -1)), output_(std::exchange(other.output_, -1)),
          port_(other.port_) {}
    FixtureProcess& operator=(FixtureProcess&&) = delete;
    FixtureProcess(const FixtureProcess&) = delete;
    FixtureProcess& operator=(const FixtureProcess&) = delete;

    ~FixtureProcess() {
        Stop();
        if (output_ >= 0) {
            close(output_);
        }
    }

    int Port() const { return port_; }
    pid_t Pid() const { return pid_; }
    std::string BaseUrl(const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_);
    }

    // A loopback port that was free a moment ago, for servers that cannot pick their own.
    static int FreeLoopbackPort() {
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address = LoopbackAddress(0);
        socklen_t length = sizeof address;
        const bool bound = fd >= 0 &&
                           bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                           getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
        if (fd >= 0) {
            close(fd);
        }
        if (!bound) {
            throw std::runtime_error("fixture: no free loopback port");
        }
        return ntohs(address.sin_port);
    }

    // Stops the process now (SIGTERM, SIGKILL after two seconds) and reaps it.
    void Stop() {
        if (pid_ <= 0) {
            return;
        }
        kill(pid_, SIGTERM);
        if (!Reaped(std::chrono::seconds(2))) {
            kill(pid_, SIGKILL);
            while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
        pid_ = -1;
    }

private:
    static constexpr auto kStartLimit = std::chrono::seconds(10);

    static std::string Python() {
        // The system interpreter starts fastest; fall back to whatever PATH offers.
        return access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    }

    static sockaddr_in LoopbackAddress(int port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // Only async-signal-safe calls between fork and exec: the test may run threads.
    void Spawn(const std::vector<std::string>& argv, int stdoutFd) {
        std::vector<char*> args;
        for (const auto& arg : argv) {
            args.push_back(const_cast<char*>(arg.c_str()));
        }
        args.push_back(nullptr);
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ < 0) {
            throw std::runtime_error("fixture: cannot start " + argv[0]);
        }
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) {
                _exit(127);
            }
            const int devNull = open("/dev/null", O_RDWR);
            dup2(stdoutFd >= 0 ? stdoutFd : devNull, STDOUT_FILENO);
            dup2(devNull, STDIN_FILENO);
            execvp(args[0], args.data());
            _exit(127);
        }
    }

    int ReadPortLine(const std::string& program) {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        while (line.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{output_, POLLIN, 0};
            char buffer[64];
            ssize_t got = -1;
            if (left.count() > 0 && poll(&ready, 1, static_cast<int>(left.count())) > 0) {
                got = read(output_, buffer, sizeof buffer);
            }
            if (got <= 0) {
                Stop();
                throw std::runtime_error("fixture: " + program + " printed no port");
            }
            line.append(buffer, static_cast<std::size_t>(got));
        }
        return std::stoi(line);
    }

    void WaitUntilListening(const std::string& program) {
        const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
        while (std::chrono::steady_clock::now() < deadline) {
            const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            const sockaddr_in address = LoopbackAddress(port_);
            const bool listening =
                connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            close(fd);
            if (listening) {
                return;
            }
            if (Reaped(std::chrono::milliseconds(20))) {
                pid_ = -1;
                break;
            }
        }
        Stop();
        throw std::runtime_error("fixture: " + program + " is not listening on port " +
                                 std::to_string(port_));
    }

    // Waits up to `limit` for the process to end; true once it has been reaped.
    bool Reaped(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        do {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    pid_t pid_ = -1;
    int output_ = -1;
    int port_ = 0;
};
