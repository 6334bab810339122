# The act with requisites per cartridge (A4): the parties and the introduction (block 1
# of report 48), seven columns a cartridge a line, the message (block 3), the signatures
# with the document barcode.
Page rptActR Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader(0) Left=20 Top=20 Width=555 Height=18 Caption="Акт №" FontSize=12 FontBold=True Alignment=2
Label lbHeader(1) Left=20 Top=38 Width=555 Height=14 Caption="приема-передачи выполненных работ (оказанных услуг)" FontSize=10 Alignment=2
Label lbHeader(5) Left=20 Top=52 Width=555 Height=12 Caption="" Alignment=2
Label lbHeader(6) Left=20 Top=70 Width=80 Height=12 Caption="Исполнитель:" FontBold=True
Label lbHeader(2) Left=100 Top=70 Width=475 Height=12 Caption=""
Label lbHeader(7) Left=20 Top=84 Width=80 Height=12 Caption="Заказчик:" FontBold=True
Label lbHeader(3) Left=100 Top=84 Width=475 Height=12 Caption=""
Label lbHeader(4) Left=20 Top=100 Width=555 Height=36 Caption="" FontSize=9
TextBox txHeader Left=20 Top=100 Width=555 Height=36 Text="" Visible=False
Frame fmHeader Left=20 Top=140 Width=555 Height=24
  Label lbReportF(1) Left=0 Top=0 Width=25 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=24.3 Top=0 Width=215 Height=24 Caption="Наименование работ, услуг" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=238.6 Top=0 Width=80 Height=24 Caption="Инв. номер" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=317.9 Top=0 Width=40 Height=24 Caption="Ед.изм." BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=357.2 Top=0 Width=45 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(6) Left=401.5 Top=0 Width=70 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(7) Left=470.8 Top=0 Width=80 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=163.3 Width=25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=44.3 Top=163.3 Width=215 Height=15 Caption=" " BorderStyle=1 Alignment=0
Label lbData3(0) Left=258.6 Top=163.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData4(0) Left=337.9 Top=163.3 Width=40 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=377.2 Top=163.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData6(0) Left=421.5 Top=163.3 Width=70 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData7(0) Left=490.8 Top=163.3 Width=80 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbHeader(8) Left=20 Top=260 Width=555 Height=36 Caption="" FontSize=9 Visible=False
Frame frSign Left=20 Top=300 Width=555 Height=70 Visible=False
  Label lRep(0) Left=0 Top=8 Width=60 Height=12 Caption="Исполнитель" FontBold=True
  Line lnSign(0) X1=62 Y1=20 X2=230 Y2=20
  Label lRep(17) Left=62 Top=22 Width=168 Height=10 Caption="(подпись)" FontSize=6 Alignment=2
  Label lRep(15) Left=62 Top=36 Width=40 Height=12 Caption="М П"
  Label lRep(3) Left=285 Top=8 Width=60 Height=12 Caption="Заказчик" FontBold=True
  Line lnSign(1) X1=347 Y1=20 X2=515 Y2=20
  Label lRep(18) Left=347 Top=22 Width=168 Height=10 Caption="(подпись)" FontSize=6 Alignment=2
  Label lRep(16) Left=347 Top=36 Width=40 Height=12 Caption="М П"
  Shape shBC(0) Left=62 Top=44 Width=1 Height=1 Visible=False
End
Frame fmFooter Left=20 Top=795 Width=555 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=305 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
