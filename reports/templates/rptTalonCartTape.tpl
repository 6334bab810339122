# The cartridge talon for a narrow tape printer (47): the centre, the customer and the
# date, one framed block per cartridge with its price and the price's barcode under it,
# the ready time, the warranty note, thanks and the centre's phones. The page grows with
# the cartridges. Places in twips.
Page rptTalonCartTape Width=4125 Height=6570 Orientation=1 Caption="Лист 1" Tag="1" ScaleMode=1
Defaults FontName="Liberation Sans" FontSize=8.25
Label lbDelimiter(0) Left=45 Top=90 Width=3930 Height=150 Caption="*************************************" Alignment=2 FontSize=6
Label lbHeader Left=45 Top=225 Width=3930 Height=465 Caption="Сервисный центр" FontBold=True Alignment=2
Label lbDelimiter(1) Left=45 Top=675 Width=3930 Height=150 Caption="-----------------------------------------------------------" Alignment=2 FontSize=6
Label lbCustomer Left=45 Top=855 Width=3930 Height=420 Caption="Заказчик - " FontBold=True Alignment=2
Label lbDelimiter(2) Left=45 Top=1215 Width=3930 Height=150 Caption="*************************************" Alignment=2 FontSize=6
Label lbReport(2) Left=0 Top=1485 Width=3975 Height=255 Caption="Картриджи в заказе:" FontBold=True Alignment=2
Frame frCart(0) Left=0 Top=1800 Width=4035 Height=1590
  Shape shCanva(0) Left=0 Top=0 Width=4020 Height=1575
  Label lbCartHeader(0) Left=75 Top=90 Width=2715 Height=285 Caption=" "
  Label lbCartHeaderIns(0) Left=75 Top=90 Width=2715 Height=285 Caption="Картридж ()" FontBold=True
  Label lbBarCodeHeader(0) Left=2835 Top=90 Width=1140 Height=240 Caption=" "
  Label lbBarCodeHeaderIns(0) Left=2835 Top=90 Width=1140 Height=240 Caption="Штрих-код" FontBold=True Alignment=2
  Label lbCartCanv(0) Left=0 Top=360 Width=2805 Height=330 Caption=" " FontSize=9 BorderStyle=1
  Label lbCart(0) Left=55 Top=420 Width=2670 Height=240 Caption="Картридж HP178"
  Label lbBarCodeCanv(0) Left=2790 Top=360 Width=1230 Height=330 Caption=" " FontSize=9 BorderStyle=1
  Label lbBarCode(0) Left=2790 Top=430 Width=1140 Height=195 Caption="0000000" Alignment=2
  Shape shWage(0) Left=0 Top=690 Width=2805 Height=525
  Line Line1(0) X1=915 Y1=1110 X2=1860 Y2=1110
  Line Line2(0) X1=2850 Y1=1110 X2=3975 Y2=1110
  Label lbWightInp(0) Left=45 Top=945 Width=870 Height=195 Caption="вес при приеме" FontSize=6 Alignment=2
  Label lbWightOut(0) Left=1890 Top=945 Width=900 Height=195 Caption="/ вес при выдаче" FontSize=6 Alignment=2
  Label lbPriceCaption(0) Left=0 Top=1215 Width=2805 Height=330 Caption=" " FontSize=9 BorderStyle=1
  Label lbPriceCaptionIns(0) Left=55 Top=1270 Width=2130 Height=240 Caption="Предварительная цена:"
  Label lbPrice(0) Left=2790 Top=1215 Width=1230 Height=330 Caption=" " FontSize=9 BorderStyle=1
  Label lbPriceValue(0) Left=2880 Top=1270 Width=1050 Height=240 Caption=" " Alignment=2
End
Label lbBarCodePrice(0) Left=45 Top=3420 Width=3930 Height=465 Caption=" " FontName="Barcode" FontSize=18
Label lbReady Left=90 Top=4095 Width=3930 Height=330 Caption="Ваш заказ будет готов в _________ часов" FontSize=9 FontBold=True Visible=False
Label lbReadyTime Left=2385 Top=4005 Width=915 Height=240 Caption=" " FontSize=9.75 FontBold=True Alignment=2 Visible=False
Label lbGarant Left=135 Top=4455 Width=3840 Height=870 Caption="         Обращаем Ваше внимание, к талону                   прилагаются условия гарантийного            обслуживания. Обязательно, ознакомьтесь с ними." FontBold=True Alignment=2 BorderStyle=1 Visible=False
Label lbThanks(0) Left=135 Top=5355 Width=3975 Height=195 Caption="СПАСИБО!" FontBold=True Alignment=2 Visible=False
Label lbPhones Left=90 Top=5625 Width=3975 Height=510 Caption="Телефоны" FontSize=6.75 FontBold=True Alignment=2
TextBox txHeader Left=45 Top=225 Width=3930 Height=465 Text=" " Visible=False
