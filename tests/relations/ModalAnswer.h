#pragma once
// Answers a window that a test's action opens modally: polls for the active
// modal window of type T and hands it to `answer` (which accepts or rejects
// it). Lives until the object goes out of scope.

#include <QApplication>
#include <QTimer>

#include <functional>

template <typename T> class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(T*)> answer) : m_answer(std::move(answer)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
                m_timer.stop();
                ++answered;
                m_answer(w);
            }
        });
        m_timer.start(20);
    }
    int answered = 0;

private:
    std::function<void(T*)> m_answer;
    QTimer m_timer;
};
