// The floor the demo's CPU use is measured against: the least a program can
// do at the demo's rates. It opens a window of the demo's size with an
// OpenGL 3.3 core context and the demo's framebuffer (depth, no stencil),
// sleeps to absolute deadlines 150 times a second (or RATE times, for the
// demo's other speeds) and polls events, and clears and swaps 60 times a
// second; nothing else. It shares no code with the demo.
//
//   loop_floor SECONDS [RATE]
#include <glad/gl.h>
// glad's header comes first so GLFW does not pull in the system's GL header.
#include <GLFW/glfw3.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double seconds(const timespec &t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

timespec later(timespec t, long nanoseconds) {
    t.tv_nsec += nanoseconds;
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        ++t.tv_sec;
    }
    return t;
}

// CPU time of the whole process, all its threads (llvmpipe's too), in s.
double cputime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return seconds(t);
}

} // namespace

int main(int argc, char **argv) {
    const double runfor = argc > 1 ? std::atof(argv[1]) : 10.0;
    const double rate = argc > 2 ? std::atof(argv[2]) : 150.0;
    if (!(rate >= 1.0 && rate <= 100000.0)) {
        std::fprintf(stderr, "loop_floor: RATE must be from 1 to 100000\n");
        return 1;
    }
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    if (glfwInit() != GLFW_TRUE) {
        std::fprintf(stderr, "loop_floor: cannot open a window\n");
        return 1;
    }
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    glfwWindowHint(GLFW_SAMPLES, 0);
    // The demo's own framebuffer: depth, no stencil.
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    GLFWwindow *window = glfwCreateWindow(1280, 1080, "loop floor", nullptr, nullptr);
    if (window == nullptr) {
        std::fprintf(stderr, "loop_floor: no OpenGL 3.3 core context\n");
        return 1;
    }
    glfwMakeContextCurrent(window);
    if (gladLoadGL(glfwGetProcAddress) == 0) {
        std::fprintf(stderr, "loop_floor: cannot load OpenGL\n");
        return 1;
    }
    glfwSwapInterval(0);

    const long step = static_cast<long>(1.0e9 / rate); // ns
    constexpr long frame = 1000000000L / 60;
    timespec deadline{}, nextframe{}, now{}, begin{};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    nextframe = deadline;
    double firstframe = -1.0, cpu0 = 0.0;
    long long iterations = 0, frames = 0, iterations0 = 0, frames0 = 0;
    for (;;) {
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (seconds(now) >= seconds(nextframe)) {
            int w = 0, h = 0;
            glfwGetFramebufferSize(window, &w, &h);
            glViewport(0, 0, w, h);
            glClearColor(0.02F, 0.027F, 0.07F, 1.0F);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            glfwSwapBuffers(window);
            ++frames;
            nextframe = later(nextframe, frame);
            if (firstframe < 0.0) {
                // Rates count from the first frame shown, its one-off cost
                // left out, as the demo's probe does.
                clock_gettime(CLOCK_MONOTONIC, &begin);
                firstframe = seconds(begin) - seconds(start);
                cpu0 = cputime();
                deadline = begin;
                nextframe = later(begin, frame);
                iterations0 = iterations;
                frames0 = frames;
            }
        }
        deadline = later(deadline, step);
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        glfwPollEvents();
        ++iterations;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (glfwWindowShouldClose(window) || seconds(now) - seconds(begin) >= runfor) {
            if (firstframe >= 0.0) {
                break;
            }
        }
    }
    const double elapsed = seconds(now) - seconds(begin);
    const double cpupercent = 100.0 * (cputime() - cpu0) / elapsed;
    std::printf("mode=floor seconds=%.3f iterations_per_s=%.2f frames_per_s=%.2f "
                "first_frame_s=%.3f steady_cpu_percent=%.2f\n",
                elapsed, static_cast<double>(iterations - iterations0) / elapsed,
                static_cast<double>(frames - frames0) / elapsed, firstframe, cpupercent);
    glfwDestroyWindow(window);
    glfwTerminate();
    return 0;
}
