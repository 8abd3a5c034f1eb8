// The page plays the session: it runs the room, says what the chosen entry
// would start, plays the clown when the room ends idle, and runs the room
// again. Both programs are loaded once; after that the page needs no
// network.
"use strict";

(function () {
  const params = new URLSearchParams(location.search);
  // Test hooks, off unless the address asks for them.
  const testing = params.has("test");
  const view = document.getElementById("view");
  const roomCanvas = document.getElementById("room");
  const pointerCanvas = document.getElementById("pointer");
  const clownCanvas = document.getElementById("clown");
  const message = document.getElementById("message");
  const text = document.getElementById("text");
  const chosenSeconds = 3;
  // The statuses and the screen the room and the page agree on (room.js brings it).
  const contract = window.funhavenRoomContract;
  for (const canvas of [view, roomCanvas]) {
    canvas.width = contract.screenWidth;
    canvas.height = contract.screenHeight;
  }

  let state = "loading";
  let clockShift = 0;  // milliseconds the page's clocks run ahead (tests only)
  let fixedClock = null;  // minutes after midnight (tests only)
  let audio = null;
  let running = null;  // the module of the program that runs now
  let roomWasm = null, clownWasm = null;
  let runs = 0;
  let frames = 0, runFrames = 0, firstFrameAt = null;  // pictures the room put on the canvas
  let sounds = 0;  // spoken names started

  if (testing && /^\d\d?:\d\d$/.test(params.get("clock") || "")) {
    const [h, m] = params.get("clock").split(":").map(Number);
    fixedClock = h * 60 + m;
  }

  // The shelf's files, as the page was given them.
  const shelf = {};
  for (const [name, data] of Object.entries(window.funhavenShelf || {})) {
    const bytes = atob(data);
    const array = new Uint8Array(bytes.length);
    for (let i = 0; i < bytes.length; ++i) array[i] = bytes.charCodeAt(i);
    shelf[name] = array;
  }

  // A title as text: UTF-8 where its bytes are valid UTF-8 (what qfsetup
  // writes), else Latin-1 (older lists); control characters become "?".
  const utf8 = new TextDecoder("utf-8", { fatal: true });
  function readable(bytes) {
    let text;
    try {
      text = utf8.decode(bytes);
    } catch (e) {
      text = String.fromCharCode(...bytes);
    }
    return text.replace(/[\u0000-\u001f\u007f-\u009f]/g, "?");
  }

  // The entries of the room that runs now, program and title, as the room's
  // own reader read its list: the module hands them over as it starts.
  let listed = [];

  // A parent's page says how its passwords work.
  const note = typeof window.funhavenNote === "string" ? window.funhavenNote : "";

  function say(words) {
    const lines = message.offsetHeight;
    message.textContent = words;
    // A note that wraps takes room from the picture.
    if (message.offsetHeight !== lines) layout();
  }

  // The picture is shown on the view: at the largest whole number of the
  // screen's own pixels when that fills most of the page (every pixel
  // square and sharp); else as large as fits, enlarged by the next whole
  // number and smoothed down from there, so edges stay crisp without
  // uneven pixel widths.
  let shown = roomCanvas;

  function layout() {
    const width = shown.width, height = shown.height;
    const ratio = window.devicePixelRatio || 1;
    const roomW = window.innerWidth * ratio;
    const roomH = (window.innerHeight - message.offsetHeight - text.offsetHeight) * ratio;
    const fits = Math.max(Math.min(roomW / width, roomH / height), 0.01);
    const whole = Math.floor(fits);
    let scale, multiple;
    if (whole >= 1 && whole >= fits * 0.8) {
      scale = multiple = whole;
      view.classList.remove("smooth");
    } else {
      scale = fits;
      multiple = Math.min(Math.max(Math.ceil(fits), 1), 4);
      view.classList.add("smooth");
    }
    if (view.width !== width * multiple || view.height !== height * multiple) {
      view.width = width * multiple;
      view.height = height * multiple;
    }
    view.style.width = (width * scale) / ratio + "px";
    view.style.height = (height * scale) / ratio + "px";
    paint();
  }

  function paint() {
    const context = view.getContext("2d", { alpha: false });
    context.imageSmoothingEnabled = false;
    context.drawImage(shown, 0, 0, view.width, view.height);
  }

  function show(canvas) {
    shown = canvas;
    view.classList.toggle("room", canvas === roomCanvas);
    layout();
  }
  window.addEventListener("resize", layout);
  // A program's end comes out of its last wait as an ExitStatus; onExit has
  // already taken it.
  window.addEventListener("unhandledrejection", (event) => {
    if (event.reason && event.reason.name === "ExitStatus") event.preventDefault();
  });

  function gesture() {
    try {
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === "suspended") audio.resume();
    } catch (e) {
      audio = null;
    }
  }

  function common(canvas, wasm) {
    return {
      canvas: canvas,
      view: view,
      wasmBinary: wasm,
      noInitialRun: false,
      clockShift: () => clockShift,
      fixedClock: fixedClock,
      audio: () => (audio && audio.state === "running" ? audio : null),
      onGesture: gesture,
      print: (line) => console.log(line),
      printErr: (line) => console.warn(line),
    };
  }

  function startRoom() {
    state = "room";
    ++runs;
    text.textContent = "";
    say(note);
    view.classList.remove("away");
    show(roomCanvas);
    const config = common(roomCanvas, roomWasm);
    config.pointerCanvas = pointerCanvas;
    runFrames = 0;
    config.onFrame = () => {
      paint();
      ++frames;
      ++runFrames;
      if (firstFrameAt === null) firstFrameAt = performance.now();
    };
    config.onSound = () => ++sounds;
    listed = [];
    config.onListEntry = (index, program, title) => {
      listed[index] = { program: String.fromCharCode(...program), title: readable(title) };
    };
    // What the room writes once its screen is closed (the farewell).
    config.onText = (s) => {
      text.textContent = (text.textContent + s).trim();
    };
    config.preRun = [
      (module) => {
        const FS = module.FS;
        FS.mkdir("/shelf");
        for (const [name, bytes] of Object.entries(shelf)) {
          const parts = name.split("/");
          let folder = "/shelf";
          for (const part of parts.slice(0, -1)) {
            folder += "/" + part;
            if (!FS.analyzePath(folder).exists) FS.mkdir(folder);
          }
          FS.writeFile("/shelf/" + name, bytes);
        }
        FS.chdir("/shelf");
      },
    ];
    config.onExit = (status) => afterRoom(status);
    createRoom(config).then((module) => {
      running = module;
    });
  }

  function afterRoom(status) {
    running = null;
    if (status === contract.idleStatus) {
      startClown();
      return;
    }
    const index = contract.entryOfStatus[status];
    const entry = index === undefined ? null : listed[index];
    view.classList.add("away");
    view.classList.remove("room");  // the browser's pointer again, with no room to point at
    state = "chosen";
    if (entry && entry.program === contract.wayOutProgram) {
      say("The grown-ups' way out: the session would end now.");
    } else if (entry) {
      say(entry.title.replace(/_/g, " ") + " would start now.");
    } else {
      say("The room has ended.");
    }
    setTimeout(startRoom, chosenSeconds * 1000);
  }

  function startClown() {
    state = "clown";
    say("");
    const context = clownCanvas.getContext("2d");
    context.fillStyle = "#000";
    context.fillRect(0, 0, clownCanvas.width, clownCanvas.height);
    show(clownCanvas);
    const config = common(clownCanvas, clownWasm);
    config.onFrame = paint;
    config.onExit = () => {
      running = null;
      startRoom();
    };
    createClown(config).then((module) => {
      running = module;
    });
  }

  // A tablet or a phone has no keys for a password: the keyboard button
  // opens the screen's own keyboard, and what it types goes to the room.
  const keyboard = document.getElementById("keyboard");
  const typing = document.getElementById("typing");
  function offerKeyboard() {
    keyboard.style.display = "block";
  }
  if (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) offerKeyboard();
  window.addEventListener("touchstart", offerKeyboard, { passive: true, capture: true });
  keyboard.addEventListener("click", () => {
    gesture();
    typing.value = "";
    typing.focus();
  });
  // Keys that came as key presses reached the room already and insert
  // nothing; text from a screen keyboard arrives here.
  typing.addEventListener("input", () => {
    const typed = typing.value;
    typing.value = "";
    if (state !== "room" || !running || !running._webTypeKey) return;
    for (const ch of typed) {
      const code = ch.codePointAt(0);
      if (code >= 32 && code <= 255) running._webTypeKey(code);
    }
  });

  // Full screen, where the browser can (a phone's home-screen page already is).
  const full = document.getElementById("full");
  const root = document.documentElement;
  const enter = root.requestFullscreen || root.webkitRequestFullscreen;
  function offerFull() {
    const standalone = window.matchMedia && window.matchMedia("(display-mode: fullscreen)").matches;
    const inFull = document.fullscreenElement || document.webkitFullscreenElement;
    full.style.display = enter && !standalone && !inFull ? "block" : "none";
  }
  full.addEventListener("click", () => {
    gesture();
    const asked = enter.call(root);
    if (asked && asked.catch) asked.catch(() => {});
  });
  document.addEventListener("fullscreenchange", () => {
    offerFull();
    layout();
  });
  document.addEventListener("webkitfullscreenchange", offerFull);
  offerFull();

  if (testing) {
    window.funhavenTest = {
      state: () => state,
      message: () => message.textContent,
      runs: () => runs,
      frames: () => frames,
      runFrames: () => runFrames,
      sounds: () => sounds,
      // The entry the page would name for the room's index, or null.
      entry: (index) => listed[index] || null,
      // Milliseconds from the start of the page's loading to the room's first picture.
      firstFrameAt: () => firstFrameAt,
      // Moves the page's clocks on, as if that much time had passed.
      advance: (seconds) => {
        clockShift += seconds * 1000;
        if (running && running.wake) running.wake();
      },
    };
  }

  Promise.all(
    ["room.wasm", "clown.wasm"].map((name) =>
      fetch(name).then((response) => {
        if (!response.ok) throw new Error(name + ": " + response.status);
        return response.arrayBuffer();
      })
    )
  ).then(
    ([room, clown]) => {
      roomWasm = room;
      clownWasm = clown;
      startRoom();
    },
    (error) =>
      say(
        location.protocol === "file:"
          ? "This page is opened as a file, and a browser runs the room only from a server. Serve its folder:" +
              " qfsetup preview --html FOLDER --serve (or python3 -m http.server --bind 127.0.0.1" +
              " --directory FOLDER), then open the address it prints."
          : "The room could not be loaded: " + error.message
      )
  );
})();
