#pragma once
// Answers a window that a test's action opens modally: polls for the active
// modal window of type T and hands it to `answer` (which accepts or rejects
// it). Lives until the object goes out of scope.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T*)> answer) : answer_(std::move(answer)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                timer_.stop();
                ++answered;
                answer_(w);
            }
        });
        timer_.start(20);
    }
    int answered = 0;

private:
    std::function<void(T*)> answer_;
    QTimer timer_;
};
