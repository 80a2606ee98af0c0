// Found instead of Qt's own by every logic target (cmake/fiscoro_options.cmake).
#error "Logic code cannot reach Qt GUI (images, colours, painting): put that code in a forms/ folder."
