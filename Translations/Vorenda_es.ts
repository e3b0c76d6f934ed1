<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES">
<context>
    <name>AboutDialogClass</name>
    <message>
        <source>About Vorenda</source>
        <translation>Acerca de Vorenda</translation>
    </message>
    <message>
        <source>v%1.%2.%3</source>
        <translation>v%1.%2.%3</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>AddProgressWidget</name>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>Continuar</translation>
    </message>
</context>
<context>
    <name>AddProgressWidgetClass</name>
    <message>
        <source>Adding items to Vorenda</source>
        <translation>Añadiendo elementos a Vorenda</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pausa</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Detener</translation>
    </message>
</context>
<context>
    <name>BookmarksWarningDialogClass</name>
    <message>
        <source>Bookmarks contain subfolders. What would you like to do?</source>
        <translation>Los marcadores contienen subcarpetas. ¿Qué desea hacer?</translation>
    </message>
    <message>
        <source>Create subcategories for those subfolders and keep the same hierarchy.</source>
        <translation>Crear subcategorías para esas subcarpetas y mantener la misma jerarquía.</translation>
    </message>
    <message>
        <source>Recurse subfolders but don&apos;t create subcategories.</source>
        <translation>Recorrer las subcarpetas sin crear subcategorías.</translation>
    </message>
    <message>
        <source>Skip subfolders.</source>
        <translation>Omitir las subcarpetas.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>FailedSaves</name>
    <message>
        <source>%1 (%2): %3</source>
        <translation>%1 (%2): %3</translation>
    </message>
    <message>
        <source>The folder %1 cannot be created.</source>
        <translation>No se puede crear la carpeta %1.</translation>
    </message>
    <message>
        <source>Vorenda could not save %1 to %2:
%3

The latest changes are not on the disk yet. Vorenda saves them by itself once the cause is removed.</source>
        <translation>Vorenda no pudo guardar %1 en %2:
%3

Los últimos cambios aún no están en el disco. Vorenda los guardará por sí mismo una vez eliminada la causa.</translation>
    </message>
</context>
<context>
    <name>FeedbackMail</name>
    <message>
        <source>Vorenda %1</source>
        <translation>Vorenda %1</translation>
    </message>
    <message>
        <source>Customer Feedback</source>
        <translation>Comentarios sobre Vorenda</translation>
    </message>
    <message>
        <source>No mail program could be opened. Please write to %1.</source>
        <translation>No se pudo abrir ningún programa de correo. Escriba a %1.</translation>
    </message>
</context>
<context>
    <name>FileErrorText</name>
    <message>
        <source>No space left on device</source>
        <translation>No queda espacio en el dispositivo</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Cuota de disco superada</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Sistema de archivos de solo lectura</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Permiso denegado</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Operación no permitida</translation>
    </message>
    <message>
        <source>No such file or directory</source>
        <translation>No existe el archivo o la carpeta</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>No es una carpeta</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Es una carpeta</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Nombre de archivo demasiado largo</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Error de entrada/salida</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Archivo demasiado grande</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Demasiados archivos abiertos</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Demasiados archivos abiertos en el sistema</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>No hay memoria suficiente</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Demasiados niveles de enlaces simbólicos</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Dispositivo o recurso ocupado</translation>
    </message>
    <message>
        <source>Text file busy</source>
        <translation>Archivo de programa en uso</translation>
    </message>
    <message>
        <source>Stale file handle</source>
        <translation>Identificador de archivo obsoleto</translation>
    </message>
    <message>
        <source>The file was cut short.</source>
        <translation>El archivo quedó incompleto.</translation>
    </message>
    <message>
        <source>The file is not open.</source>
        <translation>El archivo no está abierto.</translation>
    </message>
</context>
<context>
    <name>FolderWarningDialog</name>
    <message>
        <source>subcategory</source>
        <translation>subcategoría</translation>
    </message>
    <message>
        <source>category</source>
        <translation>categoría</translation>
    </message>
</context>
<context>
    <name>FolderWarningDialogClass</name>
    <message>
        <source>The item:</source>
        <translation>El elemento:</translation>
    </message>
    <message>
        <source>is a folder. What would you like to do?</source>
        <translation>es una carpeta. ¿Qué desea hacer?</translation>
    </message>
    <message>
        <source>Create a new %1 for this folder and add its contents.</source>
        <translation>Crear una nueva %1 para esta carpeta y añadir su contenido.</translation>
    </message>
    <message>
        <source>Add its contents but don&apos;t create any %1.</source>
        <translation>Añadir su contenido sin crear ninguna %1.</translation>
    </message>
    <message>
        <source>Just add the folder as an item.</source>
        <translation>Añadir solo la carpeta como elemento.</translation>
    </message>
    <message>
        <source>Skip folder.</source>
        <translation>Omitir la carpeta.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>GetPasswordDialog</name>
    <message>
        <source>The password is incorrect. Please try again.</source>
        <translation>La contraseña no es correcta. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Remember the password is case sensitive.</source>
        <translation>Recuerde que la contraseña distingue entre mayúsculas y minúsculas.</translation>
    </message>
</context>
<context>
    <name>GetPasswordWidgetClass</name>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>The password is incorrect. Please try again.</source>
        <translation>La contraseña no es correcta. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>HelpWidget</name>
    <message>
        <source>:/Resources/Help/mac/en/gettingstarted.txt</source>
        <translation>:/Resources/Help/mac/es/gettingstarted.txt</translation>
    </message>
</context>
<context>
    <name>HelpWidgetClass</name>
    <message>
        <source>Vorenda Quick Start Guide</source>
        <translation>Guía de inicio rápido de Vorenda</translation>
    </message>
</context>
<context>
    <name>HotkeyFieldsCheck</name>
    <message>
        <source>%1 is held by another program, often the window manager, so it does nothing here. Choose another key.</source>
        <translation>Otro programa, a menudo el gestor de ventanas, ocupa %1, así que aquí no hace nada. Elija otra tecla.</translation>
    </message>
</context>
<context>
    <name>HotkeyRefusal</name>
    <message>
        <source>%1 quits the program, so it cannot be a hotkey.</source>
        <translation>%1 cierra el programa, por eso no puede ser un atajo.</translation>
    </message>
    <message>
        <source>%1 already shows the cabinet “%2”.</source>
        <translation>%1 ya muestra el armario «%2».</translation>
    </message>
    <message>
        <source>%1 is already the hotkey of “%2”.</source>
        <translation>%1 ya es el atajo de «%2».</translation>
    </message>
    <message>
        <source>Show All Cabinets</source>
        <translation>Mostrar todos los armarios</translation>
    </message>
    <message>
        <source>Hide All Cabinets</source>
        <translation>Ocultar todos los armarios</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Búsqueda rápida</translation>
    </message>
</context>
<context>
    <name>HotkeyWidget</name>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
</context>
<context>
    <name>HttpRequest</name>
    <message>
        <source>The request was cancelled.</source>
        <translation>Se canceló la solicitud.</translation>
    </message>
    <message>
        <source>The request could not be made.</source>
        <translation>No se pudo hacer la solicitud.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <translation>El servidor no respondió a tiempo.</translation>
    </message>
    <message>
        <source>The server&apos;s reply did not arrive in time.</source>
        <translation>La respuesta del servidor no llegó a tiempo.</translation>
    </message>
    <message>
        <source>The server could not be reached or did not deliver the file.</source>
        <translation>No se pudo conectar con el servidor o este no entregó el archivo.</translation>
    </message>
    <message>
        <source>The server&apos;s reply could not be read.</source>
        <translation>No se pudo leer la respuesta del servidor.</translation>
    </message>
</context>
<context>
    <name>InstanceStart</name>
    <message>
        <source>Vorenda is running already, but it did not answer when it was asked to show its cabinets.

It may be busy, or it may hang. If none of its windows comes up, end it (in the system monitor, for example) and start Vorenda again.</source>
        <translation>Vorenda ya se está ejecutando, pero no respondió cuando se le pidió que mostrara sus armarios.

Puede que esté ocupado o bloqueado. Si no aparece ninguna de sus ventanas, ciérrelo (por ejemplo, en el monitor del sistema) y vuelva a iniciar Vorenda.</translation>
    </message>
    <message>
        <source>Vorenda is running already, but this start cannot reach it at %1 (%2).

If none of its windows comes up, end it (in the system monitor, for example) and start Vorenda again.</source>
        <comment>where it was asked, then why it failed</comment>
        <translation>Vorenda ya se está ejecutando, pero este inicio no puede alcanzarlo en %1 (%2).

Si no aparece ninguna de sus ventanas, ciérrelo (por ejemplo, en el monitor del sistema) y vuelva a iniciar Vorenda.</translation>
    </message>
    <message>
        <source>Vorenda cannot start: it finds no folder of yours alone for the lock that keeps it from running twice.

The folder that XDG_RUNTIME_DIR names, or else one in the temporary folder or in your cache folder, must belong to you and be closed to other users.</source>
        <translation>Vorenda no puede iniciarse: no encuentra ninguna carpeta solo suya para el bloqueo que impide que se ejecute dos veces.

La carpeta que indica XDG_RUNTIME_DIR, o si no una en la carpeta temporal o en su carpeta de caché, debe pertenecerle y estar cerrada a los demás usuarios.</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialog</name>
    <message>
        <source>Are you sure you want to delete the tag &apos;%1&apos;? This action cannot be undone.</source>
        <translation>¿Seguro que desea eliminar la etiqueta «%1»? Esta acción no se puede deshacer.</translation>
    </message>
    <message>
        <source>not made: %1</source>
        <translation>no creada: %1</translation>
    </message>
</context>
<context>
    <name>ItemPropertiesDialogClass</name>
    <message>
        <source>Vorenda Properties</source>
        <translation>Propiedades de Vorenda</translation>
    </message>
    <message>
        <source>Target:</source>
        <translation>Destino:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nombre:</translation>
    </message>
    <message>
        <source>Show name.</source>
        <translation>Mostrar el nombre.</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Tags:  (Select from all available tags below)</source>
        <translation>Etiquetas:  (elija entre todas las de abajo)</translation>
    </message>
    <message>
        <source>Add Tag</source>
        <translation>Añadir etiqueta</translation>
    </message>
    <message>
        <source>450x450</source>
        <translation>450x450</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Picture:</source>
        <translation>Imagen:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Form</source>
        <translation>Formulario</translation>
    </message>
    <message>
        <source>  Cabinet  </source>
        <translation>  Armario  </translation>
    </message>
    <message>
        <source>  Categories  </source>
        <translation>  Categorías  </translation>
    </message>
    <message>
        <source>  Items  </source>
        <translation>  Elementos  </translation>
    </message>
    <message>
        <source>  View  </source>
        <translation>  Ver  </translation>
    </message>
    <message>
        <source>  Personalize  </source>
        <translation>  Personalizar  </translation>
    </message>
    <message>
        <source>  Help  </source>
        <translation>  Ayuda  </translation>
    </message>
</context>
<context>
    <name>MessageDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>NewVersionDialog</name>
    <message>
        <source>Vorenda %1.%2.%3 is available for download. It is recommended that you install this new version to keep your product updated.</source>
        <translation>Vorenda %1.%2.%3 ya se puede descargar. Le recomendamos instalar esta nueva versión para tener el programa siempre al día.</translation>
    </message>
</context>
<context>
    <name>NewVersionDialogClass</name>
    <message>
        <source>&lt;b&gt;What&apos;s new:&lt;/b&gt;</source>
        <translation>&lt;b&gt;Novedades:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Don&apos;t check for updates automatically.</source>
        <translation>No buscar actualizaciones automáticamente.</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Más tarde</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descargar</translation>
    </message>
</context>
<context>
    <name>PersonalizationWidget</name>
    <message>
        <source>None (Floating)</source>
        <translation>Ninguno (flotante)</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Top (Maximized)</source>
        <translation>Arriba (todo el borde)</translation>
    </message>
    <message>
        <source>Right (Maximized)</source>
        <translation>Derecha (todo el borde)</translation>
    </message>
    <message>
        <source>Bottom (Maximized)</source>
        <translation>Abajo (todo el borde)</translation>
    </message>
    <message>
        <source>Left (Maximized)</source>
        <translation>Izquierda (todo el borde)</translation>
    </message>
    <message>
        <source>Set &amp;Password...</source>
        <translation>Establecer &amp;contraseña...</translation>
    </message>
    <message>
        <source>Change &amp;Password...</source>
        <translation>Cambiar &amp;contraseña...</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Introduzca la contraseña del modo quiosco</translation>
    </message>
    <message>
        <source>Set Kiosk Password</source>
        <translation>Establecer la contraseña del modo quiosco</translation>
    </message>
    <message>
        <source>Cabinet Background Pattern</source>
        <translation>Patrón de fondo del armario</translation>
    </message>
    <message>
        <source>Cabinet Background Color</source>
        <translation>Color de fondo del armario</translation>
    </message>
    <message>
        <source>Cabinet Text Color</source>
        <translation>Color del texto del armario</translation>
    </message>
    <message>
        <source>Category Background Pattern</source>
        <translation>Patrón de fondo de las categorías</translation>
    </message>
    <message>
        <source>Category Background Color</source>
        <translation>Color de fondo de las categorías</translation>
    </message>
    <message>
        <source>Category Text Color</source>
        <translation>Color del texto de las categorías</translation>
    </message>
    <message>
        <source>Shelf Background Pattern</source>
        <translation>Patrón de fondo de los estantes</translation>
    </message>
    <message>
        <source>Shelf Background Color</source>
        <translation>Color de fondo de los estantes</translation>
    </message>
    <message>
        <source>Drop Indicator Color</source>
        <translation>Color del indicador al soltar</translation>
    </message>
    <message>
        <source>Item Selection Color</source>
        <translation>Color de selección de elementos</translation>
    </message>
    <message>
        <source>Name &amp; ToolTip Background Color</source>
        <translation>Color de fondo de nombres y descripciones emergentes</translation>
    </message>
    <message>
        <source>Name &amp; ToolTip Text Color</source>
        <translation>Color del texto de nombres y descripciones emergentes</translation>
    </message>
    <message>
        <source>Add &amp;New Color...</source>
        <translation>Añadir &amp;nuevo color...</translation>
    </message>
    <message>
        <source>Add &amp;New Pattern...</source>
        <translation>Añadir &amp;nuevo patrón...</translation>
    </message>
    <message>
        <source>Select Pattern</source>
        <translation>Seleccionar patrón</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff)</source>
        <translation>Imágenes (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff)</translation>
    </message>
    <message>
        <source>This color cannot be removed because it isn&apos;t user-defined or is currently used in one or more styles.</source>
        <translation>No se puede quitar este color porque no lo ha creado usted o porque se usa en uno o varios estilos.</translation>
    </message>
    <message>
        <source>This pattern cannot be removed because it isn&apos;t user-defined or is currently used in one or more styles.</source>
        <translation>No se puede quitar este patrón porque no lo ha creado usted o porque se usa en uno o varios estilos.</translation>
    </message>
    <message>
        <source>The style &quot;%1&quot; could not be saved: %2</source>
        <translation>No se pudo guardar el estilo «%1»: %2</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>modificado</translation>
    </message>
    <message>
        <source>%1 (Modified)</source>
        <translation>%1 (modificado)</translation>
    </message>
    <message>
        <source>%1 (Modified%2)</source>
        <translation>%1 (modificado%2)</translation>
    </message>
    <message>
        <source>the folder &quot;%1&quot; cannot be made</source>
        <translation>no se puede crear la carpeta «%1»</translation>
    </message>
</context>
<context>
    <name>PersonalizationWidgetClass</name>
    <message>
        <source>Vorenda Personalization</source>
        <translation>Personalización de Vorenda</translation>
    </message>
    <message>
        <source>420x530</source>
        <translation>420x530</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Cabinet Name:</source>
        <translation>Nombre del armario:</translation>
    </message>
    <message>
        <source>Cabinet Hotkey:</source>
        <translation>Atajo del armario:</translation>
    </message>
    <message>
        <source>Dock cabinet to the screen edge:</source>
        <translation>Acoplar el armario al borde de la pantalla:</translation>
    </message>
    <message>
        <source>QComboBox {}</source>
        <translation>QComboBox {}</translation>
    </message>
    <message>
        <source>When docked, show up this cabinet whenever:</source>
        <translation>Si está acoplado, mostrar este armario cuando:</translation>
    </message>
    <message>
        <source>I touch the screen edge with the mouse pointer.</source>
        <translation>toque el borde de la pantalla con el puntero del ratón.</translation>
    </message>
    <message>
        <source>And keep the mouse there for</source>
        <translation>y deje el ratón ahí durante</translation>
    </message>
    <message>
        <source>secs.</source>
        <translation>s.</translation>
    </message>
    <message>
        <source>But only if I am holding down the key:</source>
        <translation>pero solo si mantengo pulsada la tecla:</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Mayúsculas</translation>
    </message>
    <message>
        <source>Cmd</source>
        <translation>Meta</translation>
    </message>
    <message>
        <source>Auto hide after losing the keyboard focus.</source>
        <translation>Ocultar automáticamente al perder el foco del teclado.</translation>
    </message>
    <message>
        <source>Keep visible on top of other windows.</source>
        <translation>Mantener siempre encima de las demás ventanas.</translation>
    </message>
    <message>
        <source>Show in full-screen mode.</source>
        <translation>Mostrar a pantalla completa.</translation>
    </message>
    <message>
        <source>Show in kiosk mode.</source>
        <translation>Mostrar en modo quiosco.</translation>
    </message>
    <message>
        <source>Set &amp;Password...</source>
        <translation>Establecer &amp;contraseña...</translation>
    </message>
    <message>
        <source>Top bar:</source>
        <translation>Barra superior:</translation>
    </message>
    <message>
        <source>Hide top bar.</source>
        <translation>Ocultar la barra superior.</translation>
    </message>
    <message>
        <source>Hide search box.</source>
        <translation>Ocultar el cuadro de búsqueda.</translation>
    </message>
    <message>
        <source>Hide cabinet name.</source>
        <translation>Ocultar el nombre del armario.</translation>
    </message>
    <message>
        <source>Add hotkey to cabinet name.</source>
        <translation>Añadir el atajo al nombre del armario.</translation>
    </message>
    <message>
        <source>Menu bar:</source>
        <translation>Barra de menús:</translation>
    </message>
    <message>
        <source>Hide menu bar.</source>
        <translation>Ocultar la barra de menús.</translation>
    </message>
    <message>
        <source>Bottom bar:</source>
        <translation>Barra inferior:</translation>
    </message>
    <message>
        <source>Hide bottom bar.</source>
        <translation>Ocultar la barra inferior.</translation>
    </message>
    <message>
        <source>Hide cabinet information.</source>
        <translation>Ocultar la información del armario.</translation>
    </message>
    <message>
        <source>Hide thumbnail size slider.</source>
        <translation>Ocultar el control del tamaño de las miniaturas.</translation>
    </message>
    <message>
        <source>Categories:</source>
        <translation>Categorías:</translation>
    </message>
    <message>
        <source>Show full path.</source>
        <translation>Mostrar la ruta completa.</translation>
    </message>
    <message>
        <source>Show number of items.</source>
        <translation>Mostrar el número de elementos.</translation>
    </message>
    <message>
        <source>Show number of matches.</source>
        <translation>Mostrar el número de coincidencias.</translation>
    </message>
    <message>
        <source>Hide expand/collapse button.</source>
        <translation>Ocultar el botón de desplegar y plegar.</translation>
    </message>
    <message>
        <source>Text Font:</source>
        <translation>Fuente del texto:</translation>
    </message>
    <message>
        <source>Text Decoration:</source>
        <translation>Efecto del texto:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Drop Shadow</source>
        <translation>Sombra paralela</translation>
    </message>
    <message>
        <source>Inner Shadow</source>
        <translation>Sombra interior</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>Cabinet Style:</source>
        <translation>Estilo del armario:</translation>
    </message>
    <message>
        <source>Style Settings:</source>
        <translation>Ajustes del estilo:</translation>
    </message>
    <message>
        <source>Apply To &amp;Related Elements</source>
        <translation>Aplicar a elementos &amp;relacionados</translation>
    </message>
    <message>
        <source>Add &amp;New Color...</source>
        <translation>Añadir &amp;nuevo color...</translation>
    </message>
    <message>
        <source>Shelf Reflection Level:</source>
        <translation>Reflejo de los estantes:</translation>
    </message>
    <message>
        <source>Shelf Perspective Level:</source>
        <translation>Perspectiva de los estantes:</translation>
    </message>
    <message>
        <source>Back Darkness Level:</source>
        <translation>Oscuridad del fondo:</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>PictureRefusal</name>
    <message>
        <source>there is no such file</source>
        <translation>el archivo no existe</translation>
    </message>
    <message>
        <source>it is not a file that holds a picture</source>
        <translation>no es un archivo que contenga una imagen</translation>
    </message>
    <message>
        <source>it is not a picture Vorenda can read</source>
        <translation>no es una imagen que Vorenda pueda leer</translation>
    </message>
    <message>
        <source>it is too large (%1 × %2 pixels)</source>
        <translation>es demasiado grande (%1 × %2 píxeles)</translation>
    </message>
    <message>
        <source>it is too large</source>
        <translation>es demasiado grande</translation>
    </message>
    <message>
        <source>reading it took too long</source>
        <translation>su lectura tardó demasiado</translation>
    </message>
    <message>
        <source>its thumbnail could not be saved</source>
        <translation>no se pudo guardar su miniatura</translation>
    </message>
    <message>
        <source>it could not be read</source>
        <translation>no se pudo leer</translation>
    </message>
</context>
<context>
    <name>PreferencesWidget</name>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Espere</translation>
    </message>
    <message>
        <source>Please restart the program to apply the new language.</source>
        <translation>Reinicie el programa para aplicar el nuevo idioma.</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>The Store Folder cannot be moved into itself. Please select a folder outside the current Store Folder.</source>
        <translation>La carpeta de almacenamiento no se puede mover dentro de sí misma. Elija una carpeta que esté fuera de la carpeta de almacenamiento actual.</translation>
    </message>
    <message>
        <source>Please restart the application to use the configuration from the selected Store Folder.</source>
        <translation>Reinicie el programa para usar la configuración de la carpeta de almacenamiento elegida.</translation>
    </message>
    <message>
        <source>The new Store Folder could not be recorded in the settings.

The current Store Folder stays in use.</source>
        <translation>No se pudo guardar la nueva carpeta de almacenamiento en la configuración.

Se sigue usando la carpeta de almacenamiento actual.</translation>
    </message>
    <message>
        <source>The Store Folder was successfully moved to the new location!</source>
        <translation>¡La carpeta de almacenamiento se ha movido a la nueva ubicación!</translation>
    </message>
    <message>
        <source>The Store Folder was moved to the new location, but these files could not be saved there:

%1

Their latest changes are not on the disk yet. Vorenda saves them by itself once the cause is removed.</source>
        <translation>La carpeta de almacenamiento se movió a la nueva ubicación, pero estos archivos no se pudieron guardar allí:

%1

Sus últimos cambios aún no están en el disco. Vorenda los guardará por sí mismo una vez eliminada la causa.</translation>
    </message>
    <message>
        <source>These files of the current Store Folder could not be saved:

%1

Their latest changes are not on the disk yet. Vorenda saves them into the current Store Folder by itself once the cause is removed; if you quit before, they are lost.</source>
        <translation>No se pudieron guardar estos archivos de la carpeta de almacenamiento actual:

%1

Sus últimos cambios aún no están en el disco. Vorenda los guardará por sí mismo en la carpeta de almacenamiento actual una vez eliminada la causa; si sale del programa antes, se pierden.</translation>
    </message>
    <message>
        <source>The Store Folder could not be moved to the new location. Items that could not be copied: %1.

Reason: %2

The current Store Folder stays in use.</source>
        <translation>No se pudo mover la carpeta de almacenamiento a la nueva ubicación. No se pudo copiar: %1.

Motivo: %2

Se sigue usando la carpeta de almacenamiento actual.</translation>
    </message>
</context>
<context>
    <name>PreferencesWidgetClass</name>
    <message>
        <source>Vorenda Preferences</source>
        <translation>Preferencias de Vorenda</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Cabinet</source>
        <translation>Armario</translation>
    </message>
    <message>
        <source>Run at system startup.  (Recommended)</source>
        <translation>Iniciar con la sesión.  (Recomendado)</translation>
    </message>
    <message>
        <source>Show cabinets in Kiosk mode at system startup.</source>
        <translation>Mostrar al inicio los armarios en modo quiosco.</translation>
    </message>
    <message>
        <source>Automatically check for updates.</source>
        <translation>Buscar actualizaciones automáticamente.</translation>
    </message>
    <message>
        <source>User Interface Language:</source>
        <translation>Idioma de la interfaz:</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Hotkeys</source>
        <translation>Atajos de teclado</translation>
    </message>
    <message>
        <source>Show All Cabinets:</source>
        <translation>Mostrar todos los armarios:</translation>
    </message>
    <message>
        <source>Hide All Cabinets:</source>
        <translation>Ocultar todos los armarios:</translation>
    </message>
    <message>
        <source>Quick Search:</source>
        <translation>Búsqueda rápida:</translation>
    </message>
    <message>
        <source>Store Folder</source>
        <translation>Carpeta de almacenamiento</translation>
    </message>
    <message>
        <source>The folder where the program stores its configuration files and data.</source>
        <translation>La carpeta en la que el programa guarda su configuración y sus datos.</translation>
    </message>
    <message>
        <source>Show Store Folder...</source>
        <translation>Mostrar carpeta...</translation>
    </message>
    <message>
        <source>Change Store Folder...</source>
        <translation>Cambiar carpeta...</translation>
    </message>
    <message>
        <source>Items</source>
        <translation>Elementos</translation>
    </message>
    <message>
        <source>Single-click to open. %1+click to select.</source>
        <translation>Clic para abrir, %1+clic para seleccionar.</translation>
    </message>
    <message>
        <source>Double-click to open. Single-click to select.</source>
        <translation>Doble clic para abrir, clic para seleccionar.</translation>
    </message>
    <message>
        <source>Maximum thumbnail size [ 32...256 ]:</source>
        <translation>Tamaño máximo de imagen [ 32...256 ]:</translation>
    </message>
    <message>
        <source>px</source>
        <translation>px</translation>
    </message>
    <message>
        <source>When adding items show names:</source>
        <translation>Mostrar nombres al añadir:</translation>
    </message>
    <message>
        <source>If generic icon</source>
        <translation>Si el icono es genérico</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Siempre</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nunca</translation>
    </message>
    <message>
        <source>Animate items when hovering.</source>
        <translation>Animar los elementos al pasar el ratón.</translation>
    </message>
    <message>
        <source>Animate items when opening (launching).</source>
        <translation>Animar los elementos al abrirlos.</translation>
    </message>
    <message>
        <source>Search Box</source>
        <translation>Cuadro de búsqueda</translation>
    </message>
    <message>
        <source>When the cabinet is shown:</source>
        <translation>Al mostrar el armario:</translation>
    </message>
    <message>
        <source>Show the most recently opened items, if any.</source>
        <translation>Mostrar los últimos elementos abiertos.</translation>
    </message>
    <message>
        <source>Clear the search box and select the first item.</source>
        <translation>Vaciar la búsqueda y elegir el primer elemento.</translation>
    </message>
    <message>
        <source>Keep the last search in the box, if any.</source>
        <translation>Conservar la última búsqueda.</translation>
    </message>
    <message>
        <source>425x500</source>
        <translation>425x500</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>ProviderMenuKeys</name>
    <message>
        <source>Search in</source>
        <translation>Buscar en</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Application</source>
        <translation>Aplicación</translation>
    </message>
</context>
<context>
    <name>QuickSearchWidget</name>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Results will be shown in your web browser</source>
        <translation>Los resultados se mostrarán en su navegador web</translation>
    </message>
    <message>
        <source>Vorenda</source>
        <translation>Vorenda</translation>
    </message>
    <message>
        <source>Alt+K</source>
        <translation>Alt+K</translation>
    </message>
    <message>
        <source>Google</source>
        <translation>Google</translation>
    </message>
    <message>
        <source>Alt+G</source>
        <translation>Alt+G</translation>
    </message>
    <message>
        <source>Yahoo!</source>
        <translation>Yahoo!</translation>
    </message>
    <message>
        <source>Alt+Y</source>
        <translation>Alt+Y</translation>
    </message>
    <message>
        <source>Bing</source>
        <translation>Bing</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>YubNub</source>
        <translation>YubNub</translation>
    </message>
    <message>
        <source>Alt+N</source>
        <translation>Alt+N</translation>
    </message>
    <message>
        <source>Flickr</source>
        <translation>Flickr</translation>
    </message>
    <message>
        <source>Alt+F</source>
        <translation>Alt+F</translation>
    </message>
    <message>
        <source>YouTube</source>
        <translation>YouTube</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Wikipedia</source>
        <translation>Wikipedia</translation>
    </message>
    <message>
        <source>https://en.wikipedia.org/?search=%1</source>
        <translation>https://en.wikipedia.org/?search=%1</translation>
    </message>
    <message>
        <source>Alt+W</source>
        <translation>Alt+W</translation>
    </message>
    <message>
        <source>Delicious</source>
        <translation>Delicious</translation>
    </message>
    <message>
        <source>Alt+D</source>
        <translation>Alt+D</translation>
    </message>
    <message>
        <source>Amazon</source>
        <translation>Amazon</translation>
    </message>
    <message>
        <source>Alt+A</source>
        <translation>Alt+A</translation>
    </message>
    <message>
        <source>Technorati</source>
        <translation>Technorati</translation>
    </message>
    <message>
        <source>Alt+I</source>
        <translation>Alt+I</translation>
    </message>
    <message>
        <source>eBay</source>
        <translation>eBay</translation>
    </message>
    <message>
        <source>Alt+E</source>
        <translation>Alt+E</translation>
    </message>
    <message>
        <source>Quick Search - %1</source>
        <translation>Búsqueda rápida: %1</translation>
    </message>
    <message>
        <source>Results: Not found</source>
        <translation>Resultados: ninguno</translation>
    </message>
    <message>
        <source>Results: 1 match</source>
        <translation>Resultados: 1 coincidencia</translation>
    </message>
    <message>
        <source>Results: %1 matches</source>
        <translation>Resultados: %1 coincidencias</translation>
    </message>
</context>
<context>
    <name>QuickSearchWidgetClass</name>
    <message>
        <source>Vorenda Quick Search</source>
        <translation>Búsqueda rápida de Vorenda</translation>
    </message>
    <message>
        <source>Quick Search</source>
        <translation>Búsqueda rápida</translation>
    </message>
</context>
<context>
    <name>QuickStartDialog</name>
    <message>
        <source>Please select an existing cabinet or create a new cabinet!</source>
        <translation>¡Seleccione un armario existente o cree un armario nuevo!</translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Estilo %1</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Personalizar...</translation>
    </message>
</context>
<context>
    <name>QuickStartDialogClass</name>
    <message>
        <source>Quick Start</source>
        <translation>Inicio rápido</translation>
    </message>
    <message>
        <source>Select Cabinet:</source>
        <translation>Seleccionar armario:</translation>
    </message>
    <message>
        <source>Change Cabinet Style</source>
        <translation>Cambiar el estilo del armario</translation>
    </message>
    <message>
        <source>Add Category / Subcategory</source>
        <translation>Añadir categoría / subcategoría</translation>
    </message>
    <message>
        <source>Add Items To Cabinet</source>
        <translation>Añadir elementos al armario</translation>
    </message>
    <message>
        <source>Personalize Cabinet</source>
        <translation>Personalizar el armario</translation>
    </message>
    <message>
        <source>Dock To Screen Edge</source>
        <translation>Acoplar al borde de la pantalla</translation>
    </message>
    <message>
        <source>Help &amp; Support</source>
        <translation>Ayuda y soporte</translation>
    </message>
    <message>
        <source>Remember to right-click anywhere on the cabinet, categories and items to show up the contextual menu with more related commands</source>
        <translation>Recuerde: haga clic con el botón derecho en el armario, en una categoría o en un elemento para abrir el menú contextual con más comandos relacionados.</translation>
    </message>
    <message>
        <source>340x455</source>
        <translation>340x455</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>RefusedHotkeyNotice</name>
    <message>
        <source>show the cabinet “%1”</source>
        <translation>mostrar el armario «%1»</translation>
    </message>
    <message>
        <source>The hotkey %1 could not be set up.</source>
        <translation>No se pudo configurar el atajo de teclado %1.</translation>
    </message>
    <message>
        <source>The hotkey %1 for “%2” could not be set up.</source>
        <translation>No se pudo configurar el atajo de teclado %1 para «%2».</translation>
    </message>
    <message>
        <source>Another program, often the window manager, already uses the key. Choose another key in Preferences.</source>
        <translation>Otro programa, a menudo el gestor de ventanas, ya usa la tecla. Elija otra tecla en Preferencias.</translation>
    </message>
    <message>
        <source>Hotkey Not Available</source>
        <translation>Atajo de teclado no disponible</translation>
    </message>
    <message>
        <source>The key %1 for “%2” does not reach the program; the menu still offers “%2”.</source>
        <translation>La tecla %1 para «%2» no llega al programa; el menú sigue ofreciendo «%2».</translation>
    </message>
    <message>
        <source>Another program, often the window manager, already uses the key.</source>
        <translation>Otro programa, a menudo el gestor de ventanas, ya usa la tecla.</translation>
    </message>
</context>
<context>
    <name>RemoveWarningDialogClass</name>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
</context>
<context>
    <name>SafariBookmarksParser</name>
    <message>
        <source>Bookmarks Bar</source>
        <translation>Barra de marcadores</translation>
    </message>
    <message>
        <source>Bookmarks Menu</source>
        <translation>Menú de marcadores</translation>
    </message>
    <message>
        <source>Other Bookmarks</source>
        <translation>Otros marcadores</translation>
    </message>
    <message>
        <source>Mobile Bookmarks</source>
        <translation>Marcadores del móvil</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>Search</source>
        <translation>Buscar</translation>
    </message>
</context>
<context>
    <name>SetPasswordDialog</name>
    <message>
        <source>The passwords didn&apos;t match. Please try again.</source>
        <translation>Las contraseñas no coinciden. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>To remove the password leave both fields blank.</source>
        <translation>Para quitar la contraseña, deje los dos campos en blanco.</translation>
    </message>
</context>
<context>
    <name>SetPasswordWidgetClass</name>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Verify:</source>
        <translation>Confirmar:</translation>
    </message>
    <message>
        <source>The passwords didn&apos;t match. Please try again.</source>
        <translation>Las contraseñas no coinciden. Inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>SettingsFileNotice</name>
    <message>
        <source>The settings file %1 was saved as %2, in which it cannot be read. It was converted so that every setting in it is read.</source>
        <translation>El archivo de configuración %1 se guardó como %2, y así no se puede leer. Se convirtió de modo que se lea cada ajuste que contiene.</translation>
    </message>
    <message>
        <source>The settings file %1 was saved in Latin-1, as an older text editor saves it. Every setting in it was read as Latin-1.</source>
        <translation>El archivo de configuración %1 se guardó en Latin-1, como lo guarda un editor de texto antiguo. Cada ajuste que contiene se leyó como Latin-1.</translation>
    </message>
    <message>
        <source>The settings file %1 was saved in UTF-8, as a text editor saves it. Every setting in it was read.</source>
        <translation>El archivo de configuración %1 se guardó en UTF-8, como lo guarda un editor de texto. Se leyó cada ajuste que contiene.</translation>
    </message>
    <message>
        <source>Some of its characters could not be read and were replaced.</source>
        <translation>Algunos de sus caracteres no se pudieron leer y se sustituyeron.</translation>
    </message>
    <message>
        <source>It could not be written again in the form Vorenda reads, so what you change in the settings is not saved in this session.</source>
        <translation>No se pudo volver a escribir en la forma que Vorenda lee, así que lo que cambie en la configuración no se guarda en esta sesión.</translation>
    </message>
    <message>
        <source>It is now stored in the form Vorenda reads and writes.</source>
        <translation>Ahora se guarda en la forma que Vorenda lee y escribe.</translation>
    </message>
    <message>
        <source>It is now stored in the form Vorenda reads and writes; the file as it was is kept as %1.</source>
        <translation>Ahora se guarda en la forma que Vorenda lee y escribe; el archivo tal como estaba se conserva como %1.</translation>
    </message>
</context>
<context>
    <name>SettingsSaveReport</name>
    <message>
        <source>the settings</source>
        <translation>la configuración</translation>
    </message>
    <message>
        <source>The settings file could not be written.</source>
        <translation>No se pudo escribir el archivo de configuración.</translation>
    </message>
</context>
<context>
    <name>ShelfDataWriter</name>
    <message>
        <source>The file could not be written.</source>
        <translation>No se pudo escribir el archivo.</translation>
    </message>
</context>
<context>
    <name>ShelfStyle</name>
    <message>
        <source>Default</source>
        <translation>Predeterminado</translation>
    </message>
    <message>
        <source>Wood #3</source>
        <translation>Madera #3</translation>
    </message>
    <message>
        <source>Fabric #1</source>
        <translation>Tejido #1</translation>
    </message>
    <message>
        <source>Bricks</source>
        <translation>Ladrillos</translation>
    </message>
    <message>
        <source>Metal + Wood</source>
        <translation>Metal + Madera</translation>
    </message>
    <message>
        <source>Bricks + Wood</source>
        <translation>Ladrillos + Madera</translation>
    </message>
    <message>
        <source>Dark Grain</source>
        <translation>Grano Oscuro</translation>
    </message>
    <message>
        <source>Wood #4</source>
        <translation>Madera #4</translation>
    </message>
    <message>
        <source>Wood #2</source>
        <translation>Madera #2</translation>
    </message>
    <message>
        <source>Wood #1</source>
        <translation>Madera #1</translation>
    </message>
    <message>
        <source>Tablecloth</source>
        <translation>Mantel</translation>
    </message>
    <message>
        <source>Marble</source>
        <translation>Mármol</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Piel</translation>
    </message>
    <message>
        <source>Fabric #3</source>
        <translation>Tejido #3</translation>
    </message>
    <message>
        <source>Fabric #2</source>
        <translation>Tejido #2</translation>
    </message>
    <message>
        <source>Cork #2</source>
        <translation>Corcho #2</translation>
    </message>
    <message>
        <source>Cork #1</source>
        <translation>Corcho #1</translation>
    </message>
    <message>
        <source>Teen Girl</source>
        <translation>Colegiala</translation>
    </message>
    <message>
        <source>Metal #1</source>
        <translation>Metal #1</translation>
    </message>
    <message>
        <source>Metal #2</source>
        <translation>Metal #2</translation>
    </message>
    <message>
        <source>Windows XP</source>
        <translation>Windows XP</translation>
    </message>
</context>
<context>
    <name>StartFailureText</name>
    <message>
        <source>its working folder &quot;%1&quot; cannot be entered (%2).</source>
        <translation>no se puede entrar en su carpeta de trabajo «%1» (%2).</translation>
    </message>
    <message>
        <source>the system could not make a process for it (%1).</source>
        <translation>el sistema no pudo crear un proceso para él (%1).</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; was not found, or the interpreter that its first line names is not installed.</source>
        <translation>no se encontró el programa «%1», o no está instalado el intérprete que indica su primera línea.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is no program this computer can run: it may be made for another kind of computer, or damaged.</source>
        <translation>«%1» no es un programa que este equipo pueda ejecutar: puede estar hecho para otro tipo de equipo o estar dañado.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be run (%2).</source>
        <translation>no se pudo ejecutar «%1» (%2).</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; was not found.</source>
        <translation>no se encontró el programa «%1».</translation>
    </message>
    <message>
        <source>the interpreter &quot;%1&quot; that the program &quot;%2&quot; names in its first line is not installed.</source>
        <translation>no está instalado el intérprete «%1» que el programa «%2» indica en su primera línea.</translation>
    </message>
    <message>
        <source>the program &quot;%1&quot; is not executable: give it the right to run (in its properties in the file manager, or with &quot;chmod +x&quot;), or move it off a drive that runs no programs.</source>
        <translation>el programa «%1» no es ejecutable: dele permiso de ejecución (en sus propiedades en el gestor de archivos, o con «chmod +x»), o muévalo fuera de una unidad que no ejecuta programas.</translation>
    </message>
</context>
<context>
    <name>StoreCopyBeside</name>
    <message>
        <source>%1 (kept on %2, %3)</source>
        <comment>the store folder&apos;s name, this computer, the date and time</comment>
        <translation>%1 (guardada en %2, %3)</translation>
    </message>
    <message>
        <source>The cabinet &quot;%1&quot; could not be written.</source>
        <translation>No se pudo escribir el armario &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>StoreCopyWait</name>
    <message>
        <source>Keeping your cabinets in a new folder beside the Store Folder %1 — %2 of %3 written.

If you quit now, their latest changes are lost.</source>
        <comment>the store folder, cabinets written, all cabinets</comment>
        <translation>Se están guardando sus armarios en una nueva carpeta junto a la carpeta de almacenamiento %1 — %2 de %3 escritos.

Si sale ahora, se perderán sus últimos cambios.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopy</name>
    <message>
        <source>The Store Folder %1 is not there any more, or another Vorenda uses it now.</source>
        <translation>La carpeta de almacenamiento %1 ya no está, o ahora la usa otro Vorenda.</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopyDialog</name>
    <message>
        <source>Cancelling: what was copied is being removed from the new location...</source>
        <translation>Cancelando: se está quitando de la nueva ubicación lo que ya se copió...</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n file(s) copied</source>
        <translation>
            <numerusform>%1 de %n archivo copiado</numerusform>
            <numerusform>%1 de %n archivos copiados</numerusform>
        </translation>
    </message>
    <message>
        <source>Writing the copy to the disk...</source>
        <translation>Escribiendo la copia en el disco...</translation>
    </message>
</context>
<context>
    <name>StoreFolderCopyDialogClass</name>
    <message>
        <source>Moving the Store Folder</source>
        <translation>Moviendo la carpeta de almacenamiento</translation>
    </message>
    <message>
        <source>Copying the Store Folder to the new location...</source>
        <translation>Copiando la carpeta de almacenamiento a la nueva ubicación...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StoreFolderLock</name>
    <message>
        <source>on another computer</source>
        <translation>en otro equipo</translation>
    </message>
    <message>
        <source>on the computer &quot;%1&quot;</source>
        <translation>en el equipo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The Store Folder %1 is in use by Vorenda %2.

Vorenda does not start here, so that neither writes over the changes of the other. Please quit Vorenda there first.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Vorenda está usando la carpeta de almacenamiento %1 %2.

Vorenda no se inicia aquí, para que ninguno sobrescriba los cambios del otro. Cierre primero Vorenda allí.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 is in use by Vorenda %2. Both now save into it and can overwrite each other&apos;s changes: please quit Vorenda on one of them.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Vorenda está usando la nueva carpeta de almacenamiento %1 %2. Ahora ambos guardan en ella y pueden sobrescribir los cambios del otro: cierre Vorenda en uno de los dos.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 does not answer, and cannot be locked now. Another Vorenda could use it at the same time and overwrite your changes.</source>
        <comment>the folder</comment>
        <translation>La nueva carpeta de almacenamiento %1 no responde y no se puede bloquear ahora. Otro Vorenda podría usarla al mismo tiempo y sobrescribir sus cambios.</translation>
    </message>
    <message>
        <source>The new Store Folder %1 cannot be locked. Another Vorenda could use it at the same time and overwrite your changes.

%2</source>
        <comment>the folder, then why it cannot be locked</comment>
        <translation>No se puede bloquear la nueva carpeta de almacenamiento %1. Otro Vorenda podría usarla al mismo tiempo y sobrescribir sus cambios.

%2</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Stop Waiting</source>
        <translation>Dejar de esperar</translation>
    </message>
</context>
<context>
    <name>StoreFolderQuestion</name>
    <message>
        <source>Look Again</source>
        <translation>Volver a buscar</translation>
    </message>
    <message>
        <source>Choose Another Folder...</source>
        <translation>Elegir otra carpeta...</translation>
    </message>
    <message>
        <source>Use the Default Store Folder</source>
        <translation>Usar la carpeta de almacenamiento predeterminada</translation>
    </message>
    <message>
        <source>Make a New Store There</source>
        <translation>Crear allí un almacenamiento nuevo</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Choose the Store Folder</source>
        <translation>Elegir la carpeta de almacenamiento</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be made.</source>
        <translation>No se puede crear la carpeta de almacenamiento %1.</translation>
    </message>
    <message>
        <source>Vorenda cannot read its settings file %1: %2

So it does not know which Store Folder holds your cabinets. What you change in the settings is not saved while the file cannot be read.</source>
        <comment>the file, then why it cannot be read</comment>
        <translation>Vorenda no puede leer su archivo de configuración %1: %2

Por eso no sabe qué carpeta de almacenamiento contiene sus armarios. Lo que cambie en la configuración no se guarda mientras no se pueda leer el archivo.</translation>
    </message>
    <message>
        <source>The Store Folder %1, which holds your cabinets, is not there.

If it lies on a drive that is not mounted yet, mount it and look again. A new store is made there only if you choose so.</source>
        <translation>La carpeta de almacenamiento %1, que contiene sus armarios, no está.

Si se encuentra en una unidad que aún no está montada, móntela y vuelva a buscar. Solo se crea allí un almacenamiento nuevo si usted lo elige.</translation>
    </message>
    <message>
        <source>it is not a folder.</source>
        <translation>no es una carpeta.</translation>
    </message>
    <message>
        <source>The Store Folder %1, which holds your cabinets, cannot be read: %2</source>
        <comment>the folder, then why it cannot be read</comment>
        <translation>No se puede leer la carpeta de almacenamiento %1, que contiene sus armarios: %2</translation>
    </message>
    <message>
        <source>there is a folder in its place.</source>
        <translation>en su lugar hay una carpeta.</translation>
    </message>
    <message>
        <source>it is not a file but a device, a pipe or a socket.</source>
        <translation>no es un archivo sino un dispositivo, una tubería o un socket.</translation>
    </message>
    <message>
        <source>it is a link to %1, which is not there.</source>
        <translation>es un enlace a %1, que no existe.</translation>
    </message>
    <message>
        <source>it is larger than %1 MB.</source>
        <translation>ocupa más de %1 MB.</translation>
    </message>
</context>
<context>
    <name>StoreHolderWatch</name>
    <message numerus="yes">
        <source>The Store Folder %1 was last used by Vorenda on the computer &quot;%2&quot;, which has not given it up.

Vorenda watches for %n second(s) whether it still runs there, and starts once it sees that it does not.</source>
        <comment>the folder, then the computer</comment>
        <translation>
            <numerusform>La carpeta de almacenamiento %1 la usó por última vez Vorenda en el equipo &quot;%2&quot;, que no la ha liberado.

Vorenda observa durante %n segundo si todavía se ejecuta allí, e inicia en cuanto vea que no.</numerusform>
            <numerusform>La carpeta de almacenamiento %1 la usó por última vez Vorenda en el equipo &quot;%2&quot;, que no la ha liberado.

Vorenda observa durante %n segundos si todavía se ejecuta allí, e inicia en cuanto vea que no.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoreLossNotice</name>
    <message>
        <source>Keep a Copy</source>
        <translation>Guardar una copia</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Your cabinets as they are here were kept in the new folder %1.

This Vorenda saves nothing more into the Store Folder %2, which Vorenda %3 uses now.</source>
        <comment>the new folder, the store folder, then where it is in use</comment>
        <translation>Sus armarios, tal como están aquí, se guardaron en la nueva carpeta %1.

Este Vorenda ya no guarda nada en la carpeta de almacenamiento %2, que ahora usa Vorenda %3.</translation>
    </message>
    <message>
        <source>Your cabinets could not be kept beside the Store Folder %1:
%2

If you quit now, their latest changes are lost.</source>
        <translation>No se pudieron guardar sus armarios junto a la carpeta de almacenamiento %1:
%2

Si sale ahora, se perderán sus últimos cambios.</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Reintentar</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StoreLossText</name>
    <message>
        <source>on another computer</source>
        <translation>en otro equipo</translation>
    </message>
    <message>
        <source>on the computer &quot;%1&quot;</source>
        <translation>en el equipo &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The drive of the Store Folder %1 is not mounted.</source>
        <translation>La unidad de la carpeta de almacenamiento %1 no está montada.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is not there any more.</source>
        <translation>La carpeta de almacenamiento %1 ya no está.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is in use by Vorenda %2.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Vorenda está usando la carpeta de almacenamiento %1 %2.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: its drive was unmounted or disconnected.

Vorenda keeps your changes and saves them as soon as the drive is mounted there again. Until then nothing is saved.</source>
        <translation>No se puede acceder a la carpeta de almacenamiento %1: su unidad se desmontó o se desconectó.

Vorenda conserva sus cambios y los guarda en cuanto la unidad vuelva a estar montada allí. Hasta entonces no se guarda nada.</translation>
    </message>
    <message>
        <source>The Store Folder %1 was renamed, moved or removed.

Vorenda keeps your changes and saves them as soon as the folder is back under the name %1. A new folder of that name is not used. Until then nothing is saved.</source>
        <translation>La carpeta de almacenamiento %1 se renombró, se movió o se eliminó.

Vorenda conserva sus cambios y los guarda en cuanto la carpeta vuelva a estar con el nombre %1. Una carpeta nueva con ese nombre no se usa. Hasta entonces no se guarda nada.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: %2.</source>
        <comment>the folder, then the system&apos;s reason</comment>
        <translation>No se puede acceder a la carpeta de almacenamiento %1: %2.</translation>
    </message>
    <message>
        <source>Another folder stands in the place of the Store Folder %1.</source>
        <translation>Otra carpeta ocupa el lugar de la carpeta de almacenamiento %1.</translation>
    </message>
    <message>
        <source>The Store Folder %1 cannot be reached: %2.

Vorenda keeps your changes and saves them as soon as it answers again. Until then nothing is saved.</source>
        <comment>the folder, then the system&apos;s reason</comment>
        <translation>No se puede acceder a la carpeta de almacenamiento %1: %2.

Vorenda conserva sus cambios y los guarda en cuanto vuelva a responder. Hasta entonces no se guarda nada.</translation>
    </message>
    <message>
        <source>Another folder stands in the place of the Store Folder %1: one mounted over it, or put there in its place.

Vorenda keeps your changes and saves them as soon as the Store Folder itself is back there. The other folder is not used. Until then nothing is saved.</source>
        <translation>Otra carpeta ocupa el lugar de la carpeta de almacenamiento %1: una montada encima o puesta en su lugar.

Vorenda conserva sus cambios y los guarda en cuanto la propia carpeta de almacenamiento vuelva a estar allí. La otra carpeta no se usa. Hasta entonces no se guarda nada.</translation>
    </message>
    <message>
        <source>The Store Folder %1 is now in use by Vorenda %2: it took the folder over while this Vorenda could not keep it (asleep, or cut off from the network).

This Vorenda saves nothing into it any more, so that neither writes over the changes of the other. You can keep your cabinets as they are here in a new folder beside the Store Folder, or quit.</source>
        <comment>the folder, then where it is in use</comment>
        <translation>Vorenda está usando ahora la carpeta de almacenamiento %1 %2: la tomó mientras este Vorenda no podía conservarla (en suspensión o sin conexión a la red).

Este Vorenda ya no guarda nada en ella, para que ninguno sobrescriba los cambios del otro. Puede guardar sus armarios, tal como están aquí, en una carpeta nueva junto a la carpeta de almacenamiento, o salir.</translation>
    </message>
</context>
<context>
    <name>StoreThereQuestion</name>
    <message numerus="yes">
        <source>Its list of cabinets was last saved on %1 and names %n cabinet(s).</source>
        <comment>the date and time the list was saved</comment>
        <translation>
            <numerusform>Su lista de armarios se guardó por última vez el %1 y nombra %n armario.</numerusform>
            <numerusform>Su lista de armarios se guardó por última vez el %1 y nombra %n armarios.</numerusform>
        </translation>
    </message>
    <message>
        <source>Its list of cabinets cannot be read: %1</source>
        <comment>why it cannot be read</comment>
        <translation>Su lista de armarios no se puede leer: %1</translation>
    </message>
    <message>
        <source>its drive does not answer.</source>
        <translation>su unidad no responde.</translation>
    </message>
    <message>
        <source>The folder %1 holds a store of its own. %2

From the next start Vorenda shows the cabinets of that store in place of the ones shown now. The cabinets shown now are neither copied nor removed: they stay in the current Store Folder %3.</source>
        <comment>the chosen folder, what its list of cabinets says, the current store folder</comment>
        <translation>La carpeta %1 contiene un almacenamiento propio. %2

A partir del próximo inicio, Vorenda muestra los armarios de ese almacenamiento en lugar de los que se muestran ahora. Los armarios que se muestran ahora no se copian ni se eliminan: permanecen en la carpeta de almacenamiento actual %3.</translation>
    </message>
    <message>
        <source>Use That Store</source>
        <translation>Usar ese almacenamiento</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StoreWriterWait</name>
    <message>
        <source>the list of cabinets and the preferences</source>
        <translation>la lista de armarios y las preferencias</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>un armario sin nombre</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <translation>el armario «%1»</translation>
    </message>
    <message>
        <source>the settings (%1)</source>
        <comment>the file</comment>
        <translation>la configuración (%1)</translation>
    </message>
    <message>
        <source>Saving the settings to %1 — waiting for the drive to answer.</source>
        <comment>the folder</comment>
        <translation>Guardando la configuración en %1 — esperando la respuesta de la unidad.</translation>
    </message>
    <message>
        <source>Saving to the Store Folder %1 — waiting for the drive to answer.</source>
        <comment>the folder</comment>
        <translation>Guardando en la carpeta de almacenamiento %1 — esperando la respuesta de la unidad.</translation>
    </message>
    <message>
        <source>%1

Not saved yet:
%2

If you quit now, their latest changes are lost.</source>
        <comment>the line above, then the files not saved</comment>
        <translation>%1

Aún sin guardar:
%2

Si sale ahora, se pierden sus últimos cambios.</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>StyleSwatchNames</name>
    <message>
        <source>Aliceblue</source>
        <translation>Azul Alicia</translation>
    </message>
    <message>
        <source>Antiquewhite</source>
        <translation>Blanco antiguo</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Agua</translation>
    </message>
    <message>
        <source>Aquamarine</source>
        <translation>Aguamarina</translation>
    </message>
    <message>
        <source>Azure</source>
        <translation>Azur</translation>
    </message>
    <message>
        <source>Beige</source>
        <translation>Beis</translation>
    </message>
    <message>
        <source>Bisque</source>
        <translation>Bizcocho</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Blanchedalmond</source>
        <translation>Almendra blanqueada</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Blueviolet</source>
        <translation>Violeta azulado</translation>
    </message>
    <message>
        <source>Brown</source>
        <translation>Marrón</translation>
    </message>
    <message>
        <source>Burlywood</source>
        <translation>Madera</translation>
    </message>
    <message>
        <source>Cadetblue</source>
        <translation>Azul cadete</translation>
    </message>
    <message>
        <source>Chartreuse</source>
        <translation>Chartreuse</translation>
    </message>
    <message>
        <source>Chocolate</source>
        <translation>Chocolate</translation>
    </message>
    <message>
        <source>Coral</source>
        <translation>Coral</translation>
    </message>
    <message>
        <source>Cornflowerblue</source>
        <translation>Azul aciano</translation>
    </message>
    <message>
        <source>Cornsilk</source>
        <translation>Seda de maíz</translation>
    </message>
    <message>
        <source>Crimson</source>
        <translation>Carmesí</translation>
    </message>
    <message>
        <source>Cyan</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>Darkblue</source>
        <translation>Azul oscuro</translation>
    </message>
    <message>
        <source>Darkcyan</source>
        <translation>Cian oscuro</translation>
    </message>
    <message>
        <source>Darkgoldenrod</source>
        <translation>Vara de oro oscura</translation>
    </message>
    <message>
        <source>Darkgray</source>
        <translation>Gris oscuro</translation>
    </message>
    <message>
        <source>Darkgreen</source>
        <translation>Verde oscuro</translation>
    </message>
    <message>
        <source>Darkkhaki</source>
        <translation>Caqui oscuro</translation>
    </message>
    <message>
        <source>Darkmagenta</source>
        <translation>Magenta oscuro</translation>
    </message>
    <message>
        <source>Darkolivegreen</source>
        <translation>Verde oliva oscuro</translation>
    </message>
    <message>
        <source>Darkorange</source>
        <translation>Naranja oscuro</translation>
    </message>
    <message>
        <source>Darkorchid</source>
        <translation>Orquídea oscura</translation>
    </message>
    <message>
        <source>Darkred</source>
        <translation>Rojo oscuro</translation>
    </message>
    <message>
        <source>Darksalmon</source>
        <translation>Salmón oscuro</translation>
    </message>
    <message>
        <source>Darkseagreen</source>
        <translation>Verde mar oscuro</translation>
    </message>
    <message>
        <source>Darkslateblue</source>
        <translation>Azul pizarra oscuro</translation>
    </message>
    <message>
        <source>Darkslategray</source>
        <translation>Gris pizarra oscuro</translation>
    </message>
    <message>
        <source>Darkturquoise</source>
        <translation>Turquesa oscuro</translation>
    </message>
    <message>
        <source>Darkviolet</source>
        <translation>Violeta oscuro</translation>
    </message>
    <message>
        <source>Deeppink</source>
        <translation>Rosa intenso</translation>
    </message>
    <message>
        <source>Deepskyblue</source>
        <translation>Azul cielo intenso</translation>
    </message>
    <message>
        <source>Dimgray</source>
        <translation>Gris apagado</translation>
    </message>
    <message>
        <source>Dodgerblue</source>
        <translation>Azul Dodger</translation>
    </message>
    <message>
        <source>Firebrick</source>
        <translation>Ladrillo refractario</translation>
    </message>
    <message>
        <source>Floralwhite</source>
        <translation>Blanco floral</translation>
    </message>
    <message>
        <source>Forestgreen</source>
        <translation>Verde bosque</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Gainsboro</source>
        <translation>Gainsboro</translation>
    </message>
    <message>
        <source>Ghostwhite</source>
        <translation>Blanco fantasma</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Oro</translation>
    </message>
    <message>
        <source>Goldenrod</source>
        <translation>Vara de oro</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Greenyellow</source>
        <translation>Amarillo verdoso</translation>
    </message>
    <message>
        <source>Honeydew</source>
        <translation>Melón dulce</translation>
    </message>
    <message>
        <source>Hotpink</source>
        <translation>Rosa fuerte</translation>
    </message>
    <message>
        <source>Indianred</source>
        <translation>Rojo indio</translation>
    </message>
    <message>
        <source>Indigo</source>
        <translation>Índigo</translation>
    </message>
    <message>
        <source>Ivory</source>
        <translation>Marfil</translation>
    </message>
    <message>
        <source>Khaki</source>
        <translation>Caqui</translation>
    </message>
    <message>
        <source>Lavender</source>
        <translation>Lavanda</translation>
    </message>
    <message>
        <source>Lavenderblush</source>
        <translation>Lavanda rosada</translation>
    </message>
    <message>
        <source>Lawngreen</source>
        <translation>Verde césped</translation>
    </message>
    <message>
        <source>Lemonchiffon</source>
        <translation>Crema de limón</translation>
    </message>
    <message>
        <source>Lightblue</source>
        <translation>Azul claro</translation>
    </message>
    <message>
        <source>Lightcoral</source>
        <translation>Coral claro</translation>
    </message>
    <message>
        <source>Lightcyan</source>
        <translation>Cian claro</translation>
    </message>
    <message>
        <source>Lightgoldenrodyellow</source>
        <translation>Amarillo vara de oro claro</translation>
    </message>
    <message>
        <source>Lightgray</source>
        <translation>Gris claro</translation>
    </message>
    <message>
        <source>Lightgreen</source>
        <translation>Verde claro</translation>
    </message>
    <message>
        <source>Lightpink</source>
        <translation>Rosa claro</translation>
    </message>
    <message>
        <source>Lightsalmon</source>
        <translation>Salmón claro</translation>
    </message>
    <message>
        <source>Lightseagreen</source>
        <translation>Verde mar claro</translation>
    </message>
    <message>
        <source>Lightskyblue</source>
        <translation>Azul cielo claro</translation>
    </message>
    <message>
        <source>Lightslategray</source>
        <translation>Gris pizarra claro</translation>
    </message>
    <message>
        <source>Lightsteelblue</source>
        <translation>Azul acero claro</translation>
    </message>
    <message>
        <source>Lightyellow</source>
        <translation>Amarillo claro</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Limegreen</source>
        <translation>Verde lima</translation>
    </message>
    <message>
        <source>Linen</source>
        <translation>Lino</translation>
    </message>
    <message>
        <source>Magenta</source>
        <translation>Magenta</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Mediumaquamarine</source>
        <translation>Aguamarina medio</translation>
    </message>
    <message>
        <source>Mediumblue</source>
        <translation>Azul medio</translation>
    </message>
    <message>
        <source>Mediumorchid</source>
        <translation>Orquídea medio</translation>
    </message>
    <message>
        <source>Mediumpurple</source>
        <translation>Púrpura medio</translation>
    </message>
    <message>
        <source>Mediumseagreen</source>
        <translation>Verde mar medio</translation>
    </message>
    <message>
        <source>Mediumslateblue</source>
        <translation>Azul pizarra medio</translation>
    </message>
    <message>
        <source>Mediumspringgreen</source>
        <translation>Verde primavera medio</translation>
    </message>
    <message>
        <source>Mediumturquoise</source>
        <translation>Turquesa medio</translation>
    </message>
    <message>
        <source>Mediumvioletred</source>
        <translation>Rojo violáceo medio</translation>
    </message>
    <message>
        <source>Midnightblue</source>
        <translation>Azul medianoche</translation>
    </message>
    <message>
        <source>Mintcream</source>
        <translation>Crema de menta</translation>
    </message>
    <message>
        <source>Mistyrose</source>
        <translation>Rosa brumoso</translation>
    </message>
    <message>
        <source>Moccasin</source>
        <translation>Mocasín</translation>
    </message>
    <message>
        <source>Navajowhite</source>
        <translation>Blanco navajo</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Oldlace</source>
        <translation>Encaje antiguo</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Olivedrab</source>
        <translation>Oliva apagado</translation>
    </message>
    <message>
        <source>Orange</source>
        <translation>Naranja</translation>
    </message>
    <message>
        <source>Orangered</source>
        <translation>Rojo anaranjado</translation>
    </message>
    <message>
        <source>Orchid</source>
        <translation>Orquídea</translation>
    </message>
    <message>
        <source>Palegoldenrod</source>
        <translation>Vara de oro pálido</translation>
    </message>
    <message>
        <source>Palegreen</source>
        <translation>Verde pálido</translation>
    </message>
    <message>
        <source>Paleturquoise</source>
        <translation>Turquesa pálido</translation>
    </message>
    <message>
        <source>Palevioletred</source>
        <translation>Rojo violáceo pálido</translation>
    </message>
    <message>
        <source>Papayawhip</source>
        <translation>Crema de papaya</translation>
    </message>
    <message>
        <source>Peachpuff</source>
        <translation>Melocotón</translation>
    </message>
    <message>
        <source>Peru</source>
        <translation>Perú</translation>
    </message>
    <message>
        <source>Pink</source>
        <translation>Rosa</translation>
    </message>
    <message>
        <source>Plum</source>
        <translation>Ciruela</translation>
    </message>
    <message>
        <source>Powderblue</source>
        <translation>Azul pálido</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Rosybrown</source>
        <translation>Marrón rosado</translation>
    </message>
    <message>
        <source>Royalblue</source>
        <translation>Azul real</translation>
    </message>
    <message>
        <source>Saddlebrown</source>
        <translation>Marrón cuero</translation>
    </message>
    <message>
        <source>Salmon</source>
        <translation>Salmón</translation>
    </message>
    <message>
        <source>Sandybrown</source>
        <translation>Marrón arena</translation>
    </message>
    <message>
        <source>Seagreen</source>
        <translation>Verde mar</translation>
    </message>
    <message>
        <source>Seashell</source>
        <translation>Concha</translation>
    </message>
    <message>
        <source>Sienna</source>
        <translation>Siena</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Skyblue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Slateblue</source>
        <translation>Azul pizarra</translation>
    </message>
    <message>
        <source>Slategray</source>
        <translation>Gris pizarra</translation>
    </message>
    <message>
        <source>Snow</source>
        <translation>Nieve</translation>
    </message>
    <message>
        <source>Springgreen</source>
        <translation>Verde primavera</translation>
    </message>
    <message>
        <source>Steelblue</source>
        <translation>Azul acero</translation>
    </message>
    <message>
        <source>Tan</source>
        <translation>Tostado</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Thistle</source>
        <translation>Cardo</translation>
    </message>
    <message>
        <source>Tomato</source>
        <translation>Tomate</translation>
    </message>
    <message>
        <source>Turquoise</source>
        <translation>Turquesa</translation>
    </message>
    <message>
        <source>Violet</source>
        <translation>Violeta</translation>
    </message>
    <message>
        <source>Wheat</source>
        <translation>Trigo</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Whitesmoke</source>
        <translation>Humo blanco</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Yellowgreen</source>
        <translation>Verde amarillento</translation>
    </message>
    <message>
        <source>System</source>
        <translation>Sistema</translation>
    </message>
    <message>
        <source>ToolTip</source>
        <translation>Información emergente</translation>
    </message>
    <message>
        <source>Bricks</source>
        <translation>Ladrillos</translation>
    </message>
    <message>
        <source>Cork</source>
        <translation>Corcho</translation>
    </message>
    <message>
        <source>Dark cork</source>
        <translation>Corcho oscuro</translation>
    </message>
    <message>
        <source>Fabric 1</source>
        <translation>Tela 1</translation>
    </message>
    <message>
        <source>Fabric 2</source>
        <translation>Tela 2</translation>
    </message>
    <message>
        <source>Fabric 3</source>
        <translation>Tela 3</translation>
    </message>
    <message>
        <source>Grain</source>
        <translation>Veta</translation>
    </message>
    <message>
        <source>Holes</source>
        <translation>Agujeros</translation>
    </message>
    <message>
        <source>Small holes</source>
        <translation>Agujeros pequeños</translation>
    </message>
    <message>
        <source>Leather</source>
        <translation>Cuero</translation>
    </message>
    <message>
        <source>Light marble</source>
        <translation>Mármol claro</translation>
    </message>
    <message>
        <source>Tablecloth</source>
        <translation>Mantel</translation>
    </message>
    <message>
        <source>Wood 1</source>
        <translation>Madera 1</translation>
    </message>
    <message>
        <source>Wood 2</source>
        <translation>Madera 2</translation>
    </message>
    <message>
        <source>Wood 3</source>
        <translation>Madera 3</translation>
    </message>
    <message>
        <source>Wood 4</source>
        <translation>Madera 4</translation>
    </message>
</context>
<context>
    <name>SubfoldersWarningDialogClass</name>
    <message>
        <source>The path:</source>
        <translation>La ruta:</translation>
    </message>
    <message>
        <source>contains subfolders. What would you like to do?</source>
        <translation>contiene subcarpetas. ¿Qué desea hacer?</translation>
    </message>
    <message>
        <source>Create subcategories for those subfolders and keep the same hierarchy.</source>
        <translation>Crear subcategorías para esas subcarpetas y mantener la misma jerarquía.</translation>
    </message>
    <message>
        <source>Recurse subfolders but don&apos;t create subcategories.</source>
        <translation>Recorrer las subcarpetas sin crear subcategorías.</translation>
    </message>
    <message>
        <source>Don&apos;t recurse subfolders but add them as items.</source>
        <translation>No recorrer las subcarpetas, sino añadirlas como elementos.</translation>
    </message>
    <message>
        <source>Skip subfolders.</source>
        <translation>Omitir las subcarpetas.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>UnlockedStoreQuestion</name>
    <message>
        <source>Quit</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Start Anyway</source>
        <translation>Iniciar de todos modos</translation>
    </message>
    <message>
        <source>Vorenda cannot lock the Store Folder %1. Another Vorenda could then use it at the same time, in another session or on another computer, and each would overwrite the other&apos;s changes.

%2

Start anyway only if you are sure that no other Vorenda uses this Store Folder.</source>
        <comment>the folder, then why it cannot be locked</comment>
        <translation>Vorenda no puede bloquear la carpeta de almacenamiento %1. Otro Vorenda podría usarla al mismo tiempo, en otra sesión o en otro equipo, y cada uno sobrescribiría los cambios del otro.

%2

Inicie de todos modos solo si está seguro de que ningún otro Vorenda usa esta carpeta de almacenamiento.</translation>
    </message>
    <message>
        <source>The folder cannot be opened: %1.</source>
        <translation>No se puede abrir la carpeta: %1.</translation>
    </message>
    <message>
        <source>Its lock file %1 cannot be made or opened: %2.</source>
        <translation>No se puede crear ni abrir su archivo de bloqueo %1: %2.</translation>
    </message>
    <message>
        <source>Where its lock file %1 belongs, there is a folder, a link or something else that is not a file. Remove it, then start Vorenda again.</source>
        <translation>En el lugar de su archivo de bloqueo %1 hay una carpeta, un enlace u otra cosa que no es un archivo. Elimínelo y vuelva a iniciar Vorenda.</translation>
    </message>
    <message>
        <source>Its lock file %1 belongs to another user. Remove it, then start Vorenda again.</source>
        <translation>Su archivo de bloqueo %1 pertenece a otro usuario. Elimínelo y vuelva a iniciar Vorenda.</translation>
    </message>
    <message>
        <source>The file system does not lock its lock file %1: %2.</source>
        <translation>El sistema de archivos no bloquea su archivo de bloqueo %1: %2.</translation>
    </message>
    <message>
        <source>Its lock file %1 was left by a Vorenda that has ended, and can be neither replaced nor written here: it belongs to another user, and the folder lets only its owner remove it. Ask them or an administrator to remove it, then start Vorenda again.</source>
        <translation>Su archivo de bloqueo %1 lo dejó un Vorenda que ya terminó, y aquí no se puede reemplazar ni escribir: pertenece a otro usuario y la carpeta solo permite eliminarlo a su propietario. Pídale a esa persona o a un administrador que lo elimine y vuelva a iniciar Vorenda.</translation>
    </message>
</context>
<context>
    <name>UnsavedFilesQuestion</name>
    <message>
        <source>Try Again</source>
        <translation>Intentar de nuevo</translation>
    </message>
    <message>
        <source>Quit Anyway</source>
        <translation>Salir de todos modos</translation>
    </message>
    <message>
        <source>These files could not be saved:

%1

If you quit now, their latest changes are lost. %2</source>
        <translation>No se pudieron guardar estos archivos:

%1

Si sale ahora, se perderán sus últimos cambios. %2</translation>
    </message>
    <message>
        <source>Make room on the disk, then try again.</source>
        <translation>Libere espacio en el disco y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Give yourself the right to write to these files and their folders, then try again.</source>
        <translation>Obtenga permiso para escribir en estos archivos y sus carpetas y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The file system is mounted read-only: make it writable, then try again.</source>
        <translation>El sistema de archivos está montado como de solo lectura: hágalo escribible y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Remove the cause, then try again.</source>
        <translation>Elimine la causa y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>VorendaMain</name>
    <message>
        <source>Ctrl+F10</source>
        <translation>Ctrl+F10</translation>
    </message>
    <message>
        <source>Ctrl+F11</source>
        <translation>Ctrl+F11</translation>
    </message>
    <message>
        <source>Meta+Space</source>
        <translation>Meta+Space</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Ctrl+%1</source>
        <translation>Ctrl+%1</translation>
    </message>
    <message>
        <source>Quick Search	%1</source>
        <translation>Búsqueda rápida	%1</translation>
    </message>
    <message>
        <source>Show All	%1</source>
        <translation>Mostrar todos	%1</translation>
    </message>
    <message>
        <source>Hide All	%1</source>
        <translation>Ocultar todos	%1</translation>
    </message>
    <message>
        <source>Quit	%1</source>
        <translation>Salir	%1</translation>
    </message>
    <message>
        <source>Quick Start...</source>
        <translation>Inicio rápido...</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Guía de inicio rápido</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Enviar comentarios...</translation>
    </message>
    <message>
        <source>Vorenda Home Page</source>
        <translation>Sitio web de Vorenda</translation>
    </message>
    <message>
        <source>&lt;Empty&gt;</source>
        <translation>&lt;Vacío&gt;</translation>
    </message>
    <message>
        <source>Show Cabinet</source>
        <translation>Mostrar armario</translation>
    </message>
    <message>
        <source>New Cabinet</source>
        <translation>Nuevo armario</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <translation>Buscar actualizaciones...</translation>
    </message>
    <message>
        <source>About Vorenda...</source>
        <translation>Acerca de Vorenda...</translation>
    </message>
    <message>
        <source>Help &amp;&amp; Support</source>
        <translation>Ayuda y soporte</translation>
    </message>
    <message>
        <source> Vorenda </source>
        <translation> Vorenda </translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Estilo %1</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Introduzca la contraseña del modo quiosco</translation>
    </message>
    <message>
        <source>Vorenda</source>
        <translation>Vorenda</translation>
    </message>
    <message>
        <source>Cabinet %1</source>
        <translation>Armario %1</translation>
    </message>
    <message>
        <source>&lt;No Name&gt;</source>
        <translation>&lt;Sin nombre&gt;</translation>
    </message>
    <message>
        <source>%1	%2</source>
        <translation>%1	%2</translation>
    </message>
    <message>
        <source>You&apos;re up to date! Vorenda %1.%2.%3 is currently the newest version available.</source>
        <translation>¡Está al día! Vorenda %1.%2.%3 es la versión más reciente.</translation>
    </message>
    <message>
        <source>Vorenda could not check for updates. %1</source>
        <translation>Vorenda no pudo buscar actualizaciones. %1</translation>
    </message>
    <message>
        <source>the list of cabinets and the preferences</source>
        <translation>la lista de armarios y las preferencias</translation>
    </message>
    <message>
        <source>The damaged file cannot be kept aside.</source>
        <translation>El archivo dañado no se puede apartar.</translation>
    </message>
    <message>
        <source>The list of cabinets was missing. It was read from the copy kept as %1, and is written anew.</source>
        <translation>Faltaba la lista de armarios. Se leyó de la copia guardada como %1 y se escribe de nuevo.</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>un armario sin nombre</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1.</source>
        <translation>La lista de armarios no nombraba todos los armarios de la carpeta de almacenamiento. Estos se muestran de nuevo: %1.</translation>
    </message>
    <message numerus="yes">
        <source>The list of cabinets did not name every cabinet in the store folder. These are shown again: %1, and %n more.</source>
        <comment>the names of the first cabinets</comment>
        <translation>
            <numerusform>La lista de armarios no nombraba todos los armarios de la carpeta de almacenamiento. Estos se muestran de nuevo: %1 y %n más.</numerusform>
            <numerusform>La lista de armarios no nombraba todos los armarios de la carpeta de almacenamiento. Estos se muestran de nuevo: %1 y %n más.</numerusform>
        </translation>
    </message>
    <message>
        <source>The list of cabinets held nothing. It was read from the copy kept as %1, and is written anew.</source>
        <translation>La lista de armarios no contenía nada. Se leyó de la copia guardada como %1 y se escribe de nuevo.</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n carácter que no es UTF-8 se leyó como Latin-1.</numerusform>
            <numerusform>%n caracteres que no son UTF-8 se leyeron como Latin-1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n carácter que no se pudo leer se sustituyó por «%1».</numerusform>
            <numerusform>%n caracteres que no se pudieron leer se sustituyeron por «%1».</numerusform>
        </translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences was repaired as it was read: %1

When it is next saved, the file as it was is kept beside it, named %2 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>La lista de armarios y las preferencias se repararon al leerlas: %1

La próxima vez que se guarden, el archivo tal como estaba se conservará a su lado, con el nombre %2 seguido de «.damaged-» y la fecha y la hora.</translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences, %1, cannot be read as a file, so the preferences and hotkeys are at their defaults. When the list is next saved, what stands there is kept beside it, named %1 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>La lista de armarios y las preferencias, %1, no se puede leer como archivo, así que las preferencias y los atajos de teclado tienen sus valores predeterminados. La próxima vez que se guarde la lista, lo que hay allí se conserva a su lado, con el nombre %1 seguido de «.damaged-» y la fecha y la hora.</translation>
    </message>
    <message>
        <source>The list of cabinets and the preferences, %1, is not such a list, so it was not read: the preferences and hotkeys are at their defaults. When the list is next saved, the file as it was is kept beside it, named %1 followed by &quot;.damaged-&quot; and the date and time.</source>
        <translation>La lista de armarios y las preferencias, %1, no es una lista de ese tipo, así que no se leyó: las preferencias y los atajos de teclado tienen sus valores predeterminados. La próxima vez que se guarde la lista, el archivo tal como estaba se conserva a su lado, con el nombre %1 seguido de «.damaged-» y la fecha y la hora.</translation>
    </message>
    <message>
        <source>it was saved as %1 and was read as such; it is written back as UTF-8.</source>
        <translation>se guardó como %1 y se leyó como tal; se vuelve a escribir como UTF-8.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n «&amp;» o «&lt;» que no iniciaba ningún marcado se leyó como el carácter que es.</numerusform>
            <numerusform>%n «&amp;» o «&lt;» que no iniciaban ningún marcado se leyeron como los caracteres que son.</numerusform>
        </translation>
    </message>
    <message>
        <source>something stood after the end of the list; it was not read as part of it.</source>
        <translation>había algo después del final de la lista; no se leyó como parte de ella.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; every preference, hotkey and cabinet before and after the damage is kept.</source>
        <translation>está dañada en la línea %1; se conservan todas las preferencias, atajos de teclado y armarios antes y después del daño.</translation>
    </message>
    <message>
        <source>it ends early, at line %1; whatever stood after that is lost.</source>
        <translation>termina antes de tiempo, en la línea %1; lo que venía después se ha perdido.</translation>
    </message>
    <message>
        <source>it is damaged at line %1.</source>
        <translation>está dañada en la línea %1.</translation>
    </message>
    <message>
        <source>The general preferences could not be read and are at their defaults.</source>
        <translation>Las preferencias generales no se pudieron leer y tienen sus valores predeterminados.</translation>
    </message>
    <message>
        <source>The hotkeys could not be read and are at their defaults.</source>
        <translation>Los atajos de teclado no se pudieron leer y tienen sus valores predeterminados.</translation>
    </message>
    <message numerus="yes">
        <source>%n cabinet(s) of the list could not be read; each one whose file is in the store folder is shown again.</source>
        <translation>
            <numerusform>%n armario de la lista no se pudo leer; cada uno cuyo archivo esté en la carpeta de almacenamiento se muestra de nuevo.</numerusform>
            <numerusform>%n armarios de la lista no se pudieron leer; cada uno cuyo archivo esté en la carpeta de almacenamiento se muestra de nuevo.</numerusform>
        </translation>
    </message>
    <message>
        <source>The general preferences were read up to the damage; the others are at their defaults.</source>
        <translation>Las preferencias generales se leyeron hasta el punto dañado; las demás tienen sus valores predeterminados.</translation>
    </message>
    <message>
        <source>The hotkeys were read up to the damage; the others are at their defaults.</source>
        <translation>Los atajos de teclado se leyeron hasta el punto dañado; los demás tienen sus valores predeterminados.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n «]]&gt;» en un texto se leyó como los caracteres que es.</numerusform>
            <numerusform>%n «]]&gt;» en textos se leyeron como los caracteres que son.</numerusform>
        </translation>
    </message>
    <message>
        <source>the general preferences stood in it more than once; all were read, the later ones where they differ, and the tags of all are kept.</source>
        <translation>las preferencias generales figuraban más de una vez; se leyeron todas, las posteriores donde difieren, y se conservan las etiquetas de todas.</translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the program cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n valor que el programa no puede usar se restableció a uno que sí puede: %1.</numerusform>
            <numerusform>%n valores que el programa no puede usar se restablecieron a otros que sí puede: %1.</numerusform>
        </translation>
    </message>
    <message>
        <source>The settings name the Store Folder &quot;%1&quot;, which does not say where it begins. It was read in your home folder, as %2.</source>
        <translation>La configuración nombra la carpeta de almacenamiento «%1», sin decir dónde empieza. Se leyó en su carpeta personal, como %2.</translation>
    </message>
    <message numerus="yes">
        <source>%1, and %n more</source>
        <comment>the first ids</comment>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The list of cabinets, %1, names %n cabinet(s) by an id that Vorenda cannot use: %2. No cabinet is opened for it, and the list keeps naming it as it is.</source>
        <translation>
            <numerusform>La lista de armarios, %1, nombra %n armario con un identificador que Vorenda no puede usar: %2. No se abre ningún armario para él, y la lista lo sigue nombrando tal como está.</numerusform>
            <numerusform>La lista de armarios, %1, nombra %n armarios con un identificador que Vorenda no puede usar: %2. No se abre ningún armario para ellos, y la lista los sigue nombrando tal como están.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>VorendaShelf</name>
    <message>
        <source>All Files (%1);;Images (%2);;Music (%3);;Videos (%4)</source>
        <translation>Todos los archivos (%1);;Imágenes (%2);;Música (%3);;Vídeos (%4)</translation>
    </message>
    <message>
        <source>Select File(s)</source>
        <translation>Seleccionar archivo(s)</translation>
    </message>
    <message>
        <source>Select Folder</source>
        <translation>Seleccionar carpeta</translation>
    </message>
    <message>
        <source>File System</source>
        <translation>Sistema de archivos</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papelera</translation>
    </message>
    <message>
        <source>System&apos;s Temporary Directory</source>
        <translation>Carpeta temporal del sistema</translation>
    </message>
    <message>
        <source>Bookmarks Bar</source>
        <translation>Barra de marcadores</translation>
    </message>
    <message>
        <source>Bookmarks Menu</source>
        <translation>Menú de marcadores</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>ACTIVADO</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>DESACTIVADO</translation>
    </message>
    <message>
        <source>Kiosk mode is now %1!</source>
        <translation>¡El modo quiosco está ahora %1!</translation>
    </message>
    <message>
        <source>Stay On Top mode is now %1!</source>
        <translation>¡El modo «Siempre encima» está ahora %1!</translation>
    </message>
    <message>
        <source>Auto Hide mode is now %1!</source>
        <translation>¡El modo «Ocultar automáticamente» está ahora %1!</translation>
    </message>
    <message>
        <source>Full Screen mode is now %1!</source>
        <translation>¡El modo de pantalla completa está ahora %1!</translation>
    </message>
    <message>
        <source>The cabinet is now FLOATING!</source>
        <translation>¡El armario ahora está FLOTANTE!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the TOP edge!</source>
        <translation>¡El armario ahora está acoplado al borde SUPERIOR!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the RIGHT edge!</source>
        <translation>¡El armario ahora está acoplado al borde DERECHO!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the BOTTOM edge!</source>
        <translation>¡El armario ahora está acoplado al borde INFERIOR!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the LEFT edge!</source>
        <translation>¡El armario ahora está acoplado al borde IZQUIERDO!</translation>
    </message>
    <message>
        <source>Hide Top Bar</source>
        <translation>Ocultar barra superior</translation>
    </message>
    <message>
        <source>Show Top Bar</source>
        <translation>Mostrar barra superior</translation>
    </message>
    <message>
        <source>Hide Menu Bar</source>
        <translation>Ocultar barra de menús</translation>
    </message>
    <message>
        <source>Show Menu Bar</source>
        <translation>Mostrar barra de menús</translation>
    </message>
    <message>
        <source>Hide Bottom Bar</source>
        <translation>Ocultar barra inferior</translation>
    </message>
    <message>
        <source>Show Bottom Bar</source>
        <translation>Mostrar barra inferior</translation>
    </message>
    <message>
        <source>Hide Cabinet Name</source>
        <translation>Ocultar nombre del armario</translation>
    </message>
    <message>
        <source>Show Cabinet Name</source>
        <translation>Mostrar nombre del armario</translation>
    </message>
    <message>
        <source>Hide Search Box</source>
        <translation>Ocultar cuadro de búsqueda</translation>
    </message>
    <message>
        <source>Show Search Box</source>
        <translation>Mostrar cuadro de búsqueda</translation>
    </message>
    <message>
        <source>Hide Cabinet Information</source>
        <translation>Ocultar información del armario</translation>
    </message>
    <message>
        <source>Show Cabinet Information</source>
        <translation>Mostrar información del armario</translation>
    </message>
    <message>
        <source>Hide Thumbnail Size Slider</source>
        <translation>Ocultar control de tamaño de miniaturas</translation>
    </message>
    <message>
        <source>Show Thumbnail Size Slider</source>
        <translation>Mostrar control de tamaño de miniaturas</translation>
    </message>
    <message>
        <source>Add Hotkey To Cabinet Name</source>
        <translation>Añadir atajo de teclado al nombre del armario</translation>
    </message>
    <message>
        <source>Remove Hotkey From Cabinet Name</source>
        <translation>Quitar atajo de teclado del nombre del armario</translation>
    </message>
    <message>
        <source>Show Category Full Path</source>
        <translation>Mostrar ruta completa de la categoría</translation>
    </message>
    <message>
        <source>Hide Category Full Path</source>
        <translation>Ocultar ruta completa de la categoría</translation>
    </message>
    <message>
        <source>Show Number Of Items In Category</source>
        <translation>Mostrar número de elementos de la categoría</translation>
    </message>
    <message>
        <source>Hide Number Of Items In Category</source>
        <translation>Ocultar número de elementos de la categoría</translation>
    </message>
    <message>
        <source>Show Number Of Matches In Category</source>
        <translation>Mostrar número de coincidencias de la categoría</translation>
    </message>
    <message>
        <source>Hide Number Of Matches In Category</source>
        <translation>Ocultar número de coincidencias de la categoría</translation>
    </message>
    <message>
        <source>Show In Kiosk Mode</source>
        <translation>Mostrar en modo quiosco</translation>
    </message>
    <message>
        <source>Exit Kiosk Mode</source>
        <translation>Salir del modo quiosco</translation>
    </message>
    <message>
        <source>Enter Kiosk Password</source>
        <translation>Introduzca la contraseña del modo quiosco</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following category and all the subcategories and items it might contain?</source>
        <translation>¿Seguro que desea quitar la siguiente categoría con todas las subcategorías y elementos que pueda contener?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following category and all the items it might contain?</source>
        <translation>¿Seguro que desea quitar la siguiente categoría con todos los elementos que pueda contener?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following categories and all the subcategories and items they might contain?</source>
        <translation>¿Seguro que desea quitar las siguientes categorías con todas las subcategorías y elementos que puedan contener?</translation>
    </message>
    <message>
        <source>Are you sure you want to remove the following subcategories and all the items they might contain?</source>
        <translation>¿Seguro que desea quitar las siguientes subcategorías con todos los elementos que puedan contener?</translation>
    </message>
    <message>
        <source>Could not locate &apos;%1&apos;, make sure the file that this item refers to has not been deleted or moved!</source>
        <translation>No se encuentra «%1». Compruebe que el archivo al que remite este elemento no se haya eliminado ni movido.</translation>
    </message>
    <message>
        <source>Not found</source>
        <translation>Sin resultados</translation>
    </message>
    <message>
        <source>1 match</source>
        <translation>1 coincidencia</translation>
    </message>
    <message>
        <source>%1 matches</source>
        <translation>%1 coincidencias</translation>
    </message>
    <message>
        <source>Showing Recently Opened Items!</source>
        <translation>¡Se muestran los elementos abiertos recientemente!</translation>
    </message>
    <message>
        <source>Showing Recently Added Items!</source>
        <translation>¡Se muestran los elementos añadidos recientemente!</translation>
    </message>
    <message>
        <source>Showing Most Popular Items!</source>
        <translation>¡Se muestran los elementos más usados!</translation>
    </message>
    <message>
        <source>Searching Names Only!</source>
        <translation>¡Se busca solo en los nombres!</translation>
    </message>
    <message>
        <source>Searching Tags Only!</source>
        <translation>¡Se busca solo en las etiquetas!</translation>
    </message>
    <message>
        <source>Searching Descriptions Only!</source>
        <translation>¡Se busca solo en las descripciones!</translation>
    </message>
    <message>
        <source>Searching All Fields!</source>
        <translation>¡Se busca en todos los campos!</translation>
    </message>
    <message>
        <source>No item is selected!</source>
        <translation>¡No hay ningún elemento seleccionado!</translation>
    </message>
    <message>
        <source>Thumbnails for web items are generated in the background. This process may take a few seconds for each item so please be patient.</source>
        <translation>Las miniaturas de los elementos web se generan en segundo plano. Puede tardar unos segundos por elemento, así que ten paciencia.</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this Cabinet and all the categories, subcategories and items it might contain?</source>
        <translation>¿Seguro que desea eliminar este armario con todas las categorías, subcategorías y elementos que contenga?</translation>
    </message>
    <message>
        <source>Select Image</source>
        <translation>Seleccionar imagen</translation>
    </message>
    <message>
        <source>Images (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff *.ico)</source>
        <translation>Imágenes (*.bmp *.gif *.jpeg *.jpg *.png *.tif *.tiff *.ico)</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Categoría</translation>
    </message>
    <message>
        <source>Subcategory</source>
        <translation>Subcategoría</translation>
    </message>
    <message>
        <source>(here)</source>
        <translation>(aquí)</translation>
    </message>
    <message>
        <source>%1 Style</source>
        <translation>Estilo %1</translation>
    </message>
    <message>
        <source>&apos;%1&apos; And Subcategories</source>
        <translation>«%1» y subcategorías</translation>
    </message>
    <message>
        <source>&apos;%1&apos; Only</source>
        <translation>Solo «%1»</translation>
    </message>
    <message>
        <source>Add Items</source>
        <translation>Añadir elementos</translation>
    </message>
    <message>
        <source>All Above</source>
        <translation>Todos los anteriores</translation>
    </message>
    <message>
        <source>All Items</source>
        <translation>Todos los elementos</translation>
    </message>
    <message>
        <source>All Items	%1</source>
        <translation>Todos los elementos	%1</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Ascending Order</source>
        <translation>Orden ascendente</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Examinar...</translation>
    </message>
    <message>
        <source>Change Style</source>
        <translation>Cambiar estilo</translation>
    </message>
    <message>
        <source>Collapse &apos;%1&apos;</source>
        <translation>Plegar «%1»</translation>
    </message>
    <message>
        <source>Collapse All</source>
        <translation>Plegar todas</translation>
    </message>
    <message>
        <source>Collapse All Categories</source>
        <translation>Plegar todas las categorías</translation>
    </message>
    <message>
        <source>Customize...</source>
        <translation>Personalizar...</translation>
    </message>
    <message>
        <source>Delete Cabinet</source>
        <translation>Eliminar armario</translation>
    </message>
    <message>
        <source>Descending Order</source>
        <translation>Orden descendente</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Desktop Items</source>
        <translation>Elementos del escritorio</translation>
    </message>
    <message>
        <source>Dock To Screen Edge</source>
        <translation>Acoplar al borde de la pantalla</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Documentos</translation>
    </message>
    <message>
        <source>Downloads</source>
        <translation>Descargas</translation>
    </message>
    <message>
        <source>Expand &apos;%1&apos;</source>
        <translation>Desplegar «%1»</translation>
    </message>
    <message>
        <source>Expand All</source>
        <translation>Desplegar todas</translation>
    </message>
    <message>
        <source>Expand All Categories</source>
        <translation>Desplegar todas las categorías</translation>
    </message>
    <message>
        <source>From &apos;%1&apos; And Subcategories</source>
        <translation>De «%1» y subcategorías</translation>
    </message>
    <message>
        <source>From &apos;%1&apos; Only</source>
        <translation>Solo de «%1»</translation>
    </message>
    <message>
        <source>From Subcategories Only</source>
        <translation>Solo de las subcategorías</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Help &amp;&amp; Support</source>
        <translation>Ayuda y soporte</translation>
    </message>
    <message>
        <source>Hide All Names</source>
        <translation>Ocultar todos los nombres</translation>
    </message>
    <message>
        <source>Hide Cabinet	%1</source>
        <translation>Ocultar armario	%1</translation>
    </message>
    <message>
        <source>Hide Names</source>
        <translation>Ocultar nombres</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Carpeta personal</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; And Subcategories</source>
        <translation>En «%1» y subcategorías</translation>
    </message>
    <message>
        <source>In &apos;%1&apos; Only</source>
        <translation>Solo en «%1»</translation>
    </message>
    <message>
        <source>Include Subcategories</source>
        <translation>Incluir subcategorías</translation>
    </message>
    <message>
        <source>Move &apos;%1&apos; To</source>
        <translation>Mover «%1» a</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>Mover a</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Música</translation>
    </message>
    <message>
        <source>New Cabinet</source>
        <translation>Nuevo armario</translation>
    </message>
    <message>
        <source>New Category</source>
        <translation>Nueva categoría</translation>
    </message>
    <message>
        <source>New Subcategory</source>
        <translation>Nueva subcategoría</translation>
    </message>
    <message>
        <source>Open	%1</source>
        <translation>Abrir	%1</translation>
    </message>
    <message>
        <source>Personalize</source>
        <translation>Personalizar</translation>
    </message>
    <message>
        <source>Pictures</source>
        <translation>Imágenes</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <translation>Preferencias...</translation>
    </message>
    <message>
        <source>Refresh Thumbnail</source>
        <translation>Actualizar miniatura</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove	%1</source>
        <translation>Quitar	%1</translation>
    </message>
    <message>
        <source>Remove &apos;%1&apos;</source>
        <translation>Quitar «%1»</translation>
    </message>
    <message>
        <source>Remove All</source>
        <translation>Quitar todas</translation>
    </message>
    <message>
        <source>Remove All Categories</source>
        <translation>Quitar todas las categorías</translation>
    </message>
    <message>
        <source>Remove All Items</source>
        <translation>Quitar todos los elementos</translation>
    </message>
    <message>
        <source>Remove Items</source>
        <translation>Quitar elementos</translation>
    </message>
    <message>
        <source>Rename	F2</source>
        <translation>Cambiar nombre	F2</translation>
    </message>
    <message>
        <source>Rename &apos;%1&apos;</source>
        <translation>Cambiar nombre de «%1»</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Seleccionar</translation>
    </message>
    <message>
        <source>Select Items</source>
        <translation>Seleccionar elementos</translation>
    </message>
    <message>
        <source>Selected Items</source>
        <translation>Elementos seleccionados</translation>
    </message>
    <message>
        <source>Selected Items	%1</source>
        <translation>Elementos seleccionados	%1</translation>
    </message>
    <message>
        <source>Set Custom Thumbnail...</source>
        <translation>Establecer miniatura propia...</translation>
    </message>
    <message>
        <source>Shortcut to Folder</source>
        <translation>Acceso directo a carpeta</translation>
    </message>
    <message>
        <source>Show All Names</source>
        <translation>Mostrar todos los nombres</translation>
    </message>
    <message>
        <source>Show Full Screen</source>
        <translation>Mostrar a pantalla completa</translation>
    </message>
    <message>
        <source>Show Names</source>
        <translation>Mostrar nombres</translation>
    </message>
    <message>
        <source>Show Normal</source>
        <translation>Mostrar normal</translation>
    </message>
    <message>
        <source>Show in File Manager	%1</source>
        <translation>Mostrar en el gestor de archivos	%1</translation>
    </message>
    <message>
        <source>Sort</source>
        <translation>Ordenar</translation>
    </message>
    <message>
        <source>Sort All Items</source>
        <translation>Ordenar todos los elementos</translation>
    </message>
    <message>
        <source>Sort Items</source>
        <translation>Ordenar elementos</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Estilo</translation>
    </message>
    <message>
        <source>Subcategories Only</source>
        <translation>Solo subcategorías</translation>
    </message>
    <message>
        <source>Videos</source>
        <translation>Vídeos</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ver</translation>
    </message>
    <message>
        <source>Stay On Top</source>
        <translation>Siempre encima</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Auto Hide</source>
        <translation>Ocultar automáticamente</translation>
    </message>
    <message>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <source>Toggle Name</source>
        <translation>Mostrar u ocultar nombre</translation>
    </message>
    <message>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Arriba</translation>
    </message>
    <message>
        <source>Ctrl+Up</source>
        <translation>Ctrl+Up</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Ctrl+Right</source>
        <translation>Ctrl+Right</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Abajo</translation>
    </message>
    <message>
        <source>Ctrl+Down</source>
        <translation>Ctrl+Down</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <source>Top (Maximized)</source>
        <translation>Arriba (todo el borde)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Up</source>
        <translation>Ctrl+Shift+Up</translation>
    </message>
    <message>
        <source>Right (Maximized)</source>
        <translation>Derecha (todo el borde)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Right</source>
        <translation>Ctrl+Shift+Right</translation>
    </message>
    <message>
        <source>Bottom (Maximized)</source>
        <translation>Abajo (todo el borde)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Down</source>
        <translation>Ctrl+Shift+Down</translation>
    </message>
    <message>
        <source>Left (Maximized)</source>
        <translation>Izquierda (todo el borde)</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Left</source>
        <translation>Ctrl+Shift+Left</translation>
    </message>
    <message>
        <source>None (Floating)</source>
        <translation>Ninguno (flotante)</translation>
    </message>
    <message>
        <source>Shift+Esc</source>
        <translation>Shift+Esc</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Cambiar nombre</translation>
    </message>
    <message>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <source>Properties...</source>
        <translation>Propiedades...</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Select All Items</source>
        <translation>Seleccionar todos los elementos</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Switch between or cycle through cabinets clockwise</source>
        <translation>Cambiar de armario o recorrerlos en el sentido de las agujas del reloj</translation>
    </message>
    <message>
        <source>Alt+Tab</source>
        <translation>Alt+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Tab</source>
        <translation>Ctrl+Tab</translation>
    </message>
    <message>
        <source>Switch between or cycle through cabinets counterclockwise</source>
        <translation>Cambiar de armario o recorrerlos en sentido contrario a las agujas del reloj</translation>
    </message>
    <message>
        <source>Alt+Shift+Tab</source>
        <translation>Alt+Shift+Tab</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Tab</source>
        <translation>Ctrl+Shift+Tab</translation>
    </message>
    <message>
        <source>Quick Start Guide</source>
        <translation>Guía de inicio rápido</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>Quick Start...</source>
        <translation>Inicio rápido...</translation>
    </message>
    <message>
        <source>Ctrl+F1</source>
        <translation>Ctrl+F1</translation>
    </message>
    <message>
        <source>Clear Search Box</source>
        <translation>Vaciar el cuadro de búsqueda</translation>
    </message>
    <message>
        <source>Repeat Last Search</source>
        <translation>Repetir la última búsqueda</translation>
    </message>
    <message>
        <source>Alt+1</source>
        <translation>Alt+1</translation>
    </message>
    <message>
        <source>Show Recently Opened</source>
        <translation>Mostrar abiertos recientemente</translation>
    </message>
    <message>
        <source>Alt+2</source>
        <translation>Alt+2</translation>
    </message>
    <message>
        <source>Show Recently Added</source>
        <translation>Mostrar añadidos recientemente</translation>
    </message>
    <message>
        <source>Alt+3</source>
        <translation>Alt+3</translation>
    </message>
    <message>
        <source>Search Names Only</source>
        <translation>Buscar solo en los nombres</translation>
    </message>
    <message>
        <source>Alt+4</source>
        <translation>Alt+4</translation>
    </message>
    <message>
        <source>Search Descriptions Only</source>
        <translation>Buscar solo en las descripciones</translation>
    </message>
    <message>
        <source>Alt+5</source>
        <translation>Alt+5</translation>
    </message>
    <message>
        <source>Search Tags Only</source>
        <translation>Buscar solo en las etiquetas</translation>
    </message>
    <message>
        <source>Alt+6</source>
        <translation>Alt+6</translation>
    </message>
    <message>
        <source>Search All</source>
        <translation>Buscar en todo</translation>
    </message>
    <message>
        <source>Alt+7</source>
        <translation>Alt+7</translation>
    </message>
    <message>
        <source>Show Most Popular</source>
        <translation>Mostrar los más usados</translation>
    </message>
    <message>
        <source>Alt+8</source>
        <translation>Alt+8</translation>
    </message>
    <message>
        <source>Alt+T</source>
        <translation>Alt+T</translation>
    </message>
    <message>
        <source>Alt+M</source>
        <translation>Alt+M</translation>
    </message>
    <message>
        <source>Alt+B</source>
        <translation>Alt+B</translation>
    </message>
    <message>
        <source>Send Feedback...</source>
        <translation>Enviar comentarios...</translation>
    </message>
    <message>
        <source>Vorenda Home Page</source>
        <translation>Sitio web de Vorenda</translation>
    </message>
    <message>
        <source>Browser Bookmarks</source>
        <translation>Marcadores del navegador</translation>
    </message>
    <message>
        <source>No browser bookmarks were found!</source>
        <translation>¡No se encontraron marcadores del navegador!</translation>
    </message>
    <message>
        <source>Only the first %1 bookmarks were imported. Left out: %2.</source>
        <translation>Solo se importaron los primeros %1 marcadores. Omitidos: %2.</translation>
    </message>
    <message>
        <source>Only the first %1 links were pasted. Left out: %2.</source>
        <translation>Solo se pegaron los primeros %1 enlaces. Omitidos: %2.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not opened: only web addresses (http, https, ftp), mail addresses (mailto) and local files and folders are opened.</source>
        <translation>No se ha abierto «%1»: solo se abren direcciones web (http, https, ftp), direcciones de correo (mailto) y archivos y carpetas locales.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not started because it is not trusted: it is shown in the file manager instead. A program starts from an entry in an applications folder, or from one you made executable: to trust this one, make it executable (in its properties in the file manager, or with &quot;chmod +x&quot;) and open it again.</source>
        <translation>No se ha iniciado «%1» porque no es de confianza: se muestra en el gestor de archivos en su lugar. Un programa se inicia desde una entrada de una carpeta de aplicaciones o desde una que usted haya hecho ejecutable: para confiar en esta, hágala ejecutable (en sus propiedades del gestor de archivos o con «chmod +x») y ábrala de nuevo.</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilidades</translation>
    </message>
    <message>
        <source>Favorites</source>
        <translation>Favoritos</translation>
    </message>
    <message>
        <source>Not saved: %1</source>
        <translation>No guardado: %1</translation>
    </message>
    <message>
        <source>Not saved: %1 — %2</source>
        <comment>the reason, then a passing message</comment>
        <translation>No guardado: %1 — %2</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <translation>un armario sin nombre</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <translation>el armario «%1»</translation>
    </message>
    <message>
        <source>The damaged file cannot be kept aside.</source>
        <translation>El archivo dañado no se puede apartar.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; was not opened because it leads to a program, which a link never starts: the program is shown in the file manager instead.</source>
        <translation>«%1» no se abrió porque lleva a un programa, y un enlace nunca inicia programas: el programa se muestra en el gestor de archivos.</translation>
    </message>
    <message numerus="yes">
        <source>%n Categories</source>
        <translation>
            <numerusform>%n categoría</numerusform>
            <numerusform>%n categorías</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n Items</source>
        <translation>
            <numerusform>%n elemento</numerusform>
            <numerusform>%n elementos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Categories</source>
        <translation>
            <numerusform>%1/%n categoría</numerusform>
            <numerusform>%1/%n categorías</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1/%n Items</source>
        <translation>
            <numerusform>%1/%n elemento</numerusform>
            <numerusform>%1/%n elementos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>categories, items</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Nothing was pasted: the program that holds the clipboard does not answer.</source>
        <translation>No se pegó nada: el programa que tiene el portapapeles no responde.</translation>
    </message>
    <message numerus="yes">
        <source>Are you sure you want to remove the following %n items?</source>
        <translation>
            <numerusform>¿Seguro que desea quitar el siguiente elemento?</numerusform>
            <numerusform>¿Seguro que desea quitar los siguientes %n elementos?</numerusform>
        </translation>
    </message>
    <message>
        <source>A cabinet without a name</source>
        <translation>Un armario sin nombre</translation>
    </message>
    <message>
        <source>The cabinet &quot;%1&quot;</source>
        <translation>El armario «%1»</translation>
    </message>
    <message>
        <source>its categories nest deeper than %1 levels; the items of the deeper ones are in the category at level %1.</source>
        <translation>sus categorías se anidan a más de %1 niveles; los elementos de las más profundas están en la categoría del nivel %1.</translation>
    </message>
    <message>
        <source>a category name longer than %1 characters is cut to that length.</source>
        <translation>un nombre de categoría de más de %1 caracteres se recorta a esa longitud.</translation>
    </message>
    <message numerus="yes">
        <source>%n link(s) to programs left out: a link brings an address, never a program to run.</source>
        <translation>
            <numerusform>%n enlace a un programa omitido: un enlace trae una dirección, nunca un programa que ejecutar.</numerusform>
            <numerusform>%n enlaces a programas omitidos: un enlace trae una dirección, nunca un programa que ejecutar.</numerusform>
        </translation>
    </message>
    <message>
        <source>texts of items longer than an item keeps are cut to that length.</source>
        <translation>los textos de elementos más largos de lo que admite un elemento se recortan a esa longitud.</translation>
    </message>
    <message>
        <source>The data file of %1 was missing. Its items were read from the copy kept as %2, and the file is written anew.</source>
        <translation>Faltaba el archivo de datos para %1. Sus elementos se leyeron de la copia guardada como %2, y el archivo se escribe de nuevo.</translation>
    </message>
    <message>
        <source>The pattern %1 cannot be used: %2</source>
        <translation>No se puede usar el patrón %1: %2</translation>
    </message>
    <message>
        <source>The picture %1 cannot be used as a thumbnail: %2</source>
        <translation>No se puede usar la imagen %1 como miniatura: %2</translation>
    </message>
    <message numerus="yes">
        <source>The copies kept of its damaged data file (%n, named with &quot;.damaged-&quot; in the Store Folder) are deleted too. They may hold items the cabinet could not read.</source>
        <translation>
            <numerusform>La copia guardada de su archivo de datos dañado (%n, con &quot;.damaged-&quot; en el nombre, en la carpeta de almacenamiento) también se elimina. Puede contener elementos que el armario no pudo leer.</numerusform>
            <numerusform>Las copias guardadas de su archivo de datos dañado (%n, con &quot;.damaged-&quot; en el nombre, en la carpeta de almacenamiento) también se eliminan. Pueden contener elementos que el armario no pudo leer.</numerusform>
        </translation>
    </message>
    <message>
        <source>(before “%1”)</source>
        <translation>(antes de «%1»)</translation>
    </message>
    <message>
        <source>(after “%1”)</source>
        <translation>(después de «%1»)</translation>
    </message>
    <message>
        <source>a cabinet without a name</source>
        <comment>a line of the list of files not saved</comment>
        <translation>un armario sin nombre</translation>
    </message>
    <message>
        <source>the cabinet &quot;%1&quot;</source>
        <comment>a line of the list of files not saved</comment>
        <translation>el armario «%1»</translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that are not UTF-8 were read as Latin-1.</source>
        <translation>
            <numerusform>%n carácter que no es UTF-8 se leyó como Latin-1.</numerusform>
            <numerusform>%n caracteres que no son UTF-8 se leyeron como Latin-1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n character(s) that could not be read were replaced by &quot;%1&quot;.</source>
        <translation>
            <numerusform>%n carácter que no se pudo leer se sustituyó por «%1».</numerusform>
            <numerusform>%n caracteres que no se pudieron leer se sustituyeron por «%1».</numerusform>
        </translation>
    </message>
    <message>
        <source>it ends early, at line %1; whatever stood after that is lost.</source>
        <translation>termina antes de tiempo, en la línea %1; lo que venía después se ha perdido.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; every item before and after the damage is kept.</source>
        <translation>está dañado en la línea %1; se conservan todos los elementos antes y después del daño.</translation>
    </message>
    <message numerus="yes">
        <source>%n item(s) there could not be read whole.</source>
        <translation>
            <numerusform>%n elemento en ese punto no se pudo leer entero.</numerusform>
            <numerusform>%n elementos en ese punto no se pudieron leer enteros.</numerusform>
        </translation>
    </message>
    <message>
        <source>The data file %1 of a cabinet held nothing, so the cabinet is empty.</source>
        <translation>El archivo de datos %1 de un armario no contenía nada, por lo que el armario está vacío.</translation>
    </message>
    <message>
        <source>The data file of %1 could not be read. Its items were read from the copy kept as %2, and the file is written anew.</source>
        <translation>No se pudo leer el archivo de datos de %1. Sus elementos se leyeron de la copia guardada como %2, y el archivo se escribe de nuevo.</translation>
    </message>
    <message>
        <source>nothing in it could be read, and the cabinet is empty.</source>
        <translation>no se pudo leer nada de él, y el armario está vacío.</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the TOP edge of screen %1!</source>
        <translation>¡El armario ahora está acoplado al borde SUPERIOR de la pantalla %1!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the RIGHT edge of screen %1!</source>
        <translation>¡El armario ahora está acoplado al borde DERECHO de la pantalla %1!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the BOTTOM edge of screen %1!</source>
        <translation>¡El armario ahora está acoplado al borde INFERIOR de la pantalla %1!</translation>
    </message>
    <message>
        <source>The cabinet is now docked to the LEFT edge of screen %1!</source>
        <translation>¡El armario ahora está acoplado al borde IZQUIERDO de la pantalla %1!</translation>
    </message>
    <message>
        <source>%1 was repaired as it was read: %2

When the cabinet is next saved, the file as it was is kept in the same folder, under its name followed by &quot;.damaged-&quot; and the date and time.</source>
        <comment>the cabinet, then what was changed</comment>
        <translation>%1 se reparó al leerlo: %2

La próxima vez que se guarde el armario, el archivo tal como estaba se conservará en la misma carpeta, con su nombre seguido de «.damaged-» y la fecha y la hora.</translation>
    </message>
    <message>
        <source>%1 was repaired as it was read: %2

When the cabinet is next saved, the file as it was is kept beside it, named %3 followed by &quot;.damaged-&quot; and the date and time.</source>
        <comment>the cabinet, then what was changed, then the file&apos;s path</comment>
        <translation>%1 se reparó al leerlo: %2

La próxima vez que se guarde el armario, el archivo tal como estaba se conservará a su lado, con el nombre %3 seguido de «.damaged-» y la fecha y la hora.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be started: %2</source>
        <comment>the item&apos;s name, then why</comment>
        <translation>No se pudo iniciar «%1»: %2</translation>
    </message>
    <message>
        <source>it is a link to a folder</source>
        <translation>es un enlace a una carpeta</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es una carpeta</translation>
    </message>
    <message>
        <source>it is a link to a named pipe (FIFO)</source>
        <translation>es un enlace a una tubería con nombre (FIFO)</translation>
    </message>
    <message>
        <source>it is a named pipe (FIFO)</source>
        <translation>es una tubería con nombre (FIFO)</translation>
    </message>
    <message>
        <source>it is a link to a socket</source>
        <translation>es un enlace a un socket</translation>
    </message>
    <message>
        <source>it is a socket</source>
        <translation>es un socket</translation>
    </message>
    <message>
        <source>it is a link to a device</source>
        <translation>es un enlace a un dispositivo</translation>
    </message>
    <message>
        <source>it is a device</source>
        <translation>es un dispositivo</translation>
    </message>
    <message>
        <source>you have no permission to read it</source>
        <translation>no tiene permiso para leerlo</translation>
    </message>
    <message>
        <source>it could not be found as it was read</source>
        <translation>ya no se encontró al leerlo</translation>
    </message>
    <message>
        <source>it is no regular file</source>
        <translation>no es un archivo normal</translation>
    </message>
    <message>
        <source>the system says &quot;%1&quot;</source>
        <translation>el sistema dice «%1»</translation>
    </message>
    <message>
        <source>%1 could not be opened: its data file %2 cannot be read, because %3.

The cabinet is shown empty, and nothing is written over what stands there. Changes you make to the cabinet are not saved while it is there. To get the cabinet&apos;s items back, put its file back in that place and start the program again.</source>
        <comment>the cabinet, then the file&apos;s path, then why it cannot be read</comment>
        <translation>%1 no se pudo abrir: su archivo de datos %2 no se puede leer, porque %3.

El armario se muestra vacío y no se escribe nada sobre lo que hay allí. Los cambios que haga en el armario no se guardan mientras eso siga allí. Para recuperar los elementos del armario, vuelva a poner su archivo en ese lugar e inicie el programa de nuevo.</translation>
    </message>
    <message>
        <source>Its data file %1 could not be read, and nothing is written over it. Move it away, then try again.</source>
        <translation>Su archivo de datos %1 no se pudo leer y no se escribe nada sobre él. Muévalo a otro lugar y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>it was saved as %1 and was read as such; it is written back as UTF-8.</source>
        <translation>se guardó como %1 y se leyó como tal; se vuelve a escribir como UTF-8.</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;&amp;&quot; or &quot;&lt;&quot; that began no markup were read as the characters they are.</source>
        <translation>
            <numerusform>%n «&amp;» o «&lt;» que no iniciaba ningún marcado se leyó como el carácter que es.</numerusform>
            <numerusform>%n «&amp;» o «&lt;» que no iniciaban ningún marcado se leyeron como los caracteres que son.</numerusform>
        </translation>
    </message>
    <message>
        <source>something stood after the end of the cabinet&apos;s data; it was not read as part of the cabinet.</source>
        <translation>había algo después del final de los datos del armario; no se leyó como parte del armario.</translation>
    </message>
    <message>
        <source>it is damaged at line %1; the items before and after the damage are kept.</source>
        <translation>está dañado en la línea %1; se conservan los elementos antes y después del daño.</translation>
    </message>
    <message>
        <source>No picture can be shown: %1</source>
        <translation>No se puede mostrar ninguna imagen: %1</translation>
    </message>
    <message>
        <source>The picture of %1 cannot be shown: %2</source>
        <translation>No se puede mostrar la imagen de %1: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: %2 is not there. It may have been deleted, moved or renamed, or lie on a drive that is not connected.</source>
        <comment>the item&apos;s name, then what it opens</comment>
        <translation>No se pudo abrir «%1»: %2 no existe. Puede que se haya eliminado, movido o renombrado, o que esté en una unidad que no está conectada.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: it names nothing to open.</source>
        <comment>the item&apos;s name</comment>
        <translation>No se pudo abrir «%1»: no indica nada que abrir.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; could not be opened: %2 cannot be read, or is no program entry that can be started.</source>
        <comment>the item&apos;s name, then what it opens</comment>
        <translation>No se pudo abrir «%1»: %2 no se puede leer, o no es una entrada de programa que se pueda iniciar.</translation>
    </message>
    <message>
        <source>it is a link to a file that is not there</source>
        <translation>es un enlace a un archivo que no existe</translation>
    </message>
    <message numerus="yes">
        <source>%n &quot;]]&gt;&quot; in a text were read as the characters they are.</source>
        <translation>
            <numerusform>%n «]]&gt;» en un texto se leyó como los caracteres que es.</numerusform>
            <numerusform>%n «]]&gt;» en textos se leyeron como los caracteres que son.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n value(s) the cabinet cannot use were reset to ones it can: %1.</source>
        <translation>
            <numerusform>%n valor que el armario no puede usar se restableció a uno que sí puede: %1.</numerusform>
            <numerusform>%n valores que el armario no puede usar se restablecieron a otros que sí puede: %1.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more</source>
        <comment>the names of the first items</comment>
        <translation>
            <numerusform>%1 y %n más</numerusform>
            <numerusform>%1 y %n más</numerusform>
        </translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>These stayed in a cabinet without a name: %1.</source>
        <translation>Estos se quedaron en un armario sin nombre: %1.</translation>
    </message>
    <message>
        <source>These stayed in the cabinet &quot;%1&quot;: %2.</source>
        <translation>Estos se quedaron en el armario «%1»: %2.</translation>
    </message>
    <message>
        <source>The items were not moved: a cabinet without a name cannot be saved. %1</source>
        <translation>Los elementos no se movieron: un armario sin nombre no se puede guardar. %1</translation>
    </message>
    <message>
        <source>The items were not moved: the cabinet &quot;%1&quot; cannot be saved. %2</source>
        <translation>Los elementos no se movieron: el armario «%1» no se puede guardar. %2</translation>
    </message>
    <message>
        <source>Its kiosk password could not be saved in the list of cabinets; the cabinet is saved after it.</source>
        <translation>Su contraseña del modo quiosco no se pudo guardar en la lista de armarios; el armario se guarda después de ella.</translation>
    </message>
</context>
<context>
    <name>WeblocParser</name>
    <message>
        <source>Bookmark</source>
        <translation>Marcador</translation>
    </message>
</context>
<context>
    <name>WelcomeDialog</name>
    <message>
        <source>Abort</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Escritorio</translation>
    </message>
    <message>
        <source>Applications</source>
        <translation>Aplicaciones</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilidades</translation>
    </message>
    <message numerus="yes">
        <source>%n items added</source>
        <translation>
            <numerusform>%n elemento añadido</numerusform>
            <numerusform>%n elementos añadidos</numerusform>
        </translation>
    </message>
    <message>
        <source>You can fully personalize cabinets and change preferences by using the shortcut menus displayed when right-clicking on a cabinet, category or item.</source>
        <translation>Puede personalizar por completo los armarios y cambiar las preferencias con los menús contextuales que aparecen al hacer clic derecho en un armario, una categoría o un elemento.</translation>
    </message>
</context>
<context>
    <name>WelcomeDialogClass</name>
    <message>
        <source>Welcome to Vorenda</source>
        <translation>Le damos la bienvenida a Vorenda</translation>
    </message>
    <message>
        <source>Vorenda is ready to add some useful items so that you’ll always have them at hand! Click the &apos;Start&apos; button below to begin or &apos;Finish&apos; to close this wizard.</source>
        <translation>¡Vorenda está listo para añadir algunos elementos útiles y que los tenga siempre a mano! Haga clic abajo en «Empezar» para comenzar o en «Finalizar» para cerrar este asistente.</translation>
    </message>
    <message>
        <source>Desktop Items</source>
        <translation>Elementos del escritorio</translation>
    </message>
    <message>
        <source>Not added</source>
        <translation>Sin añadir</translation>
    </message>
    <message>
        <source>Applications and Utilities</source>
        <translation>Aplicaciones y utilidades</translation>
    </message>
    <message>
        <source>Later, you&apos;ll be able to modify or create new cabinets, add categories and items, remove existing ones or reorganize them the way you like.</source>
        <translation>Más adelante podrá modificar los armarios o crear otros nuevos, añadir categorías y elementos, quitar los que ya haya u organizarlos como prefiera.</translation>
    </message>
    <message>
        <source>Want to try another style while the items are added?</source>
        <translation>¿Desea probar otro estilo mientras se añaden los elementos?</translation>
    </message>
    <message>
        <source>You can fully personalize cabinets and change preferences by using the shortcut menus displayed when right-clicking on a cabinet, category, item or the status icon.</source>
        <translation>Puede personalizar por completo los armarios y cambiar las preferencias con los menús contextuales que aparecen al hacer clic derecho en un armario, una categoría, un elemento o el icono de estado.</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Empezar</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>Finalizar</translation>
    </message>
</context>
</TS>
